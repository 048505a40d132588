// The page's server (Python's http.server through src/host/web/serve.py)
// answers only for files under its folder, with the headers the page needs,
// only on the loopback address; and `make serve-web` says what stops it
// before saying where it serves. Run by CTest as `node --test`.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { networkInterfaces, tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { servePy, startPageServer } from './page_server.mjs';

const sourceRoot = join(dirname(fileURLToPath(import.meta.url)), '../..');
const root = mkdtempSync(join(tmpdir(), 'vimo-serve-'));
let server;
let base;

before(async () => {
  mkdirSync(join(root, 'page', 'folder'), { recursive: true });
  writeFileSync(join(root, 'page', 'index.html'), '<!doctype html>');
  writeFileSync(join(root, 'page', 'vimo.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  writeFileSync(join(root, 'page', 'vimo.js'), '');
  writeFileSync(join(root, 'secret.txt'), 'not served');
  server = await startPageServer(join(root, 'page'));
  base = server.url.replace(/\/$/, '');
});

after(() => {
  server.close();
  rmSync(root, { recursive: true, force: true });
});

// Raw request paths, as a browser would never send them but anyone may.
function rawGet(path) {
  return new Promise((resolve, reject) => {
    const socket = connect(server.port, '127.0.0.1', () => {
      socket.write(`GET ${path} HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n`);
    });
    let reply = '';
    socket.on('data', (d) => { reply += d; });
    socket.on('end', () => resolve(reply));
    socket.on('error', reject);
  });
}

test('serves the page with its headers', async () => {
  const wasm = await fetch(`${base}/vimo.wasm?x=1`);
  assert.equal(wasm.status, 200);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  assert.equal(wasm.headers.get('cache-control'), 'no-store');
  assert.equal(wasm.headers.get('cross-origin-opener-policy'), 'same-origin');
  assert.equal(wasm.headers.get('cross-origin-embedder-policy'), 'require-corp');
  assert.equal((await fetch(`${base}/vimo.js`)).headers.get('content-type'), 'text/javascript; charset=utf-8');
  const index = await fetch(`${base}/`);
  assert.equal(index.headers.get('content-type'), 'text/html; charset=utf-8');
  assert.equal(await index.text(), '<!doctype html>');
});

test('serves nothing outside its folder, no folder listing, and only GET and HEAD', async () => {
  for (const bad of ['/../secret.txt', '/%2e%2e/secret.txt', '/a/../../secret.txt', '/..%2fsecret.txt',
                     '/%00', '/vimo.js%00.html', '/%E0%A4%A', '/folder/']) {
    const reply = await rawGet(bad);
    assert.match(reply, /^HTTP\/1\.[01] 404 /, `${bad} gave ${reply.split('\r\n')[0]}`);
    assert.doesNotMatch(reply, /not served/);
  }
  assert.equal((await fetch(`${base}/missing.js`)).status, 404);
  const post = await fetch(`${base}/`, { method: 'POST' });
  assert.ok(post.status >= 400, `POST gave ${post.status}`);
});

test('listens on the loopback address only', async () => {
  const others = Object.values(networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
  for (const address of others) {
    const reached = await new Promise((resolve) => {
      const socket = connect(server.port, address, () => {
        socket.destroy();
        resolve(true);
      });
      socket.on('error', () => resolve(false));
    });
    assert.equal(reached, false, `the server answered on ${address}`);
  }
});

test('a port in use stops it with the reason, and no address', () => {
  for (const args of [[join(root, 'page'), String(server.port)], ['--check', join(root, 'page'), String(server.port)]]) {
    const r = spawnSync('python3', [servePy, ...args], { encoding: 'utf8', timeout: 20000 });
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stdout, '');
    assert.match(r.stderr, new RegExp(`cannot listen on 127\\.0\\.0\\.1:${server.port}`));
  }
  const free = spawnSync('python3', [servePy, '--check', join(root, 'page'), '0'], { encoding: 'utf8', timeout: 20000 });
  assert.equal(free.status, 0, free.stderr);
});

test('a port that is no port is refused by serve.py', () => {
  for (const port of ['abc', '65536', '-1', '1e3', ' 80', '']) {
    const r = spawnSync('python3', [servePy, join(root, 'page'), port], { encoding: 'utf8', timeout: 20000 });
    assert.equal(r.status, 2, `port "${port}"`);
    assert.equal(r.stdout, '');
  }
});

// serve-web.sh must refuse a bad PORT before it installs or builds anything.
// It runs with nothing on PATH but `dirname`, so that a check that came too
// late would fail on the missing tools rather than start a build.
test('make serve-web names PORT when it is no port, before building', () => {
  const bin = mkdtempSync(join(tmpdir(), 'vimo-path-'));
  try {
    symlinkSync(spawnSync('bash', ['-c', 'command -v dirname'], { encoding: 'utf8' }).stdout.trim(), join(bin, 'dirname'));
    for (const port of ['abc', '70000', '80 81', '-5']) {
      const r = spawnSync('/bin/bash', [join(sourceRoot, 'scripts/serve-web.sh')],
                          { encoding: 'utf8', timeout: 20000, env: { PATH: bin, PORT: port } });
      assert.equal(r.status, 2, `PORT=${port}: ${r.stderr}`);
      assert.match(r.stderr, /PORT/);
      assert.doesNotMatch(r.stdout + r.stderr, /http:\/\//);
    }
  } finally {
    rmSync(bin, { recursive: true, force: true });
  }
});
