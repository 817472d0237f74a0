// Serves the built page (build/web/site) over HTTP: each file with its type, gzip-compressed where
// the browser takes it, nothing outside the folder. scripts/web runs it; the browser test starts it
// in-process with port 0 (any free port).
//   node web/serve.mjs --root DIR [--host 127.0.0.1] [--port 8080]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

export function serve({ root, host = '127.0.0.1', port = 8080 }) {
  const base = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, path.normalize(name));
    // Only files of the folder itself: no way out through "..", links or odd names.
    if (!file.startsWith(base + path.sep) || name.includes('\0') || !TYPES[path.extname(file)]) {
      response.writeHead(404).end();
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz');
    const body = gzip ? file + '.gz' : file;
    fs.stat(body, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404).end();
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)],
        'Content-Length': stat.size,
        // A rebuilt page is picked up on the next reload.
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (gzip) headers['Content-Encoding'] = 'gzip';
      response.writeHead(200, headers);
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(body).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

// This machine's own network addresses, for a phone on the same network.
function networkAddresses() {
  return Object.values(os.networkInterfaces())
    .flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal)
    .map((a) => a.address);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const option = (name, fallback) => {
    const at = process.argv.indexOf(name);
    return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
  };
  const host = option('--host', '127.0.0.1');
  const server = await serve({ root: option('--root', 'build/web/site'), host, port: Number(option('--port', 8080)) });
  const { port } = server.address();
  const shown = host === '0.0.0.0' || host === '::' ? 'localhost' : host;
  console.log(`Morvane is served at http://${shown}:${port}/  (Ctrl-C stops)`);
  if (shown === 'localhost')
    for (const address of networkAddresses()) console.log(`  from a phone on the same network: http://${address}:${port}/`);
}
