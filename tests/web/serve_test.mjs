// The page server answers only for files under its folder, with the headers
// the page needs. Run by CTest as `node --test`.
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { fileFor, startServer } from '../../src/host/web/serve.mjs';

const root = mkdtempSync(join(tmpdir(), 'vimo-serve-'));
let server;
let base;

before(async () => {
  mkdirSync(join(root, 'page'));
  writeFileSync(join(root, 'page', 'index.html'), '<!doctype html>');
  writeFileSync(join(root, 'page', 'vimo.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  writeFileSync(join(root, 'secret.txt'), 'not served');
  server = await startServer(join(root, 'page'), 0);
  base = `http://127.0.0.1:${server.address().port}`;
});

after(() => {
  server.close();
  rmSync(root, { recursive: true, force: true });
});

test('names only files under the folder', () => {
  const page = join(root, 'page');
  assert.equal(fileFor(page, '/'), join(page, 'index.html'));
  assert.equal(fileFor(page, '/vimo.wasm?x=1'), join(page, 'vimo.wasm'));
  for (const bad of ['/../secret.txt', '/%2e%2e/secret.txt', '/a/../../secret.txt',
                     '/..%2fsecret.txt', '/%00', '/%E0%A4%A']) {
    const file = fileFor(page, bad);
    assert.ok(file === null || file.startsWith(page + '/'), `${bad} gave ${file}`);
  }
});

test('serves the page with its headers and nothing outside it', async () => {
  const wasm = await fetch(`${base}/vimo.wasm`);
  assert.equal(wasm.status, 200);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  assert.equal(wasm.headers.get('cache-control'), 'no-store');
  assert.equal(wasm.headers.get('cross-origin-opener-policy'), 'same-origin');
  assert.equal(wasm.headers.get('cross-origin-embedder-policy'), 'require-corp');
  assert.equal((await fetch(`${base}/`)).headers.get('content-type'), 'text/html; charset=utf-8');
  assert.equal((await fetch(`${base}/%2e%2e/secret.txt`)).status, 404);
  assert.equal((await fetch(`${base}/missing.js`)).status, 404);
  assert.equal((await fetch(`${base}/`, { method: 'POST' })).status, 405);
});
