// Serves the built page on the loopback address only.
//
//   node serve.mjs DIR [PORT]
//
// PORT 0 picks a free port. The line "Serving DIR at http://127.0.0.1:PORT/"
// on stdout says where, once the server listens. WebAssembly is served as
// application/wasm so the browser can compile it while it loads, nothing is
// cached (a rebuilt page is picked up by a reload), and the page is isolated
// (same-origin opener and embedder policies), as a page that may one day run
// the program in a worker with shared memory must be.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

export const pageHeaders = {
  'Cache-Control': 'no-store',
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'X-Content-Type-Options': 'nosniff',
};

// The file under `root` that `urlPath` names, or null when it names none
// (outside the root, or not a plain path).
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + normalize('/' + path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

export function startServer(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    const send = (code, body, type = 'text/plain; charset=utf-8') => {
      res.writeHead(code, { ...pageHeaders, 'Content-Type': type });
      res.end(req.method === 'HEAD' ? undefined : body);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'Only GET and HEAD.\n');
    const file = fileFor(root, req.url || '/');
    if (!file) return send(404, 'Not found.\n');
    try {
      if (!(await stat(file)).isFile()) return send(404, 'Not found.\n');
      const body = await readFile(file);
      send(200, body, types[extname(file)] || 'application/octet-stream');
    } catch {
      send(404, 'Not found.\n');
    }
  });
  return new Promise((resolveListen, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolveListen(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, portText = '8080'] = process.argv.slice(2);
  const port = Number(portText);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  try {
    await stat(join(dir, 'index.html'));
  } catch {
    console.error(`serve.mjs: ${dir} holds no index.html; build the page first (make web).`);
    process.exit(2);
  }
  try {
    const server = await startServer(dir, port);
    console.log(`Serving ${resolve(dir)} at http://127.0.0.1:${server.address().port}/`);
  } catch (e) {
    console.error(`serve.mjs: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  }
}
