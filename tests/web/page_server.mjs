// Starts the page's server (src/host/web/serve.py, Python's http.server) on
// a free port of the loopback address, for the page test, the server's test
// and the page's figures.
//
//   const server = await startPageServer(dir);  // server.url, server.close()
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const servePy = join(dirname(fileURLToPath(import.meta.url)), '../../src/host/web/serve.py');

// Resolves once the server says where it listens; rejects with what it said
// when it ends first.
export function startPageServer(dir, port = 0) {
  const child = spawn('python3', [servePy, dir, String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  return new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/at (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (!m) return;
      resolve({
        url: m[1],
        port: Number(m[2]),
        close() {
          child.kill();
        },
      });
    });
    child.on('exit', (code) => reject(new Error(`serve.py ended (${code}): ${err.trim()}`)));
    child.on('error', reject);
  });
}
