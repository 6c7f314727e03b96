// What every browser test file starts from: the desktop build it takes its references from
// (GRELVIAN_BUILD, default build/), the page (GRELVIAN_SITE, default build-web/site/), and, for
// the file's tests, a scratch folder, the page's plain server and a browser, ended together.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const here = new URL('.', import.meta.url).pathname;
export const buildDir = resolve(process.env.GRELVIAN_BUILD ?? join(here, '../../../build'));
export const siteDir = resolve(process.env.GRELVIAN_SITE ?? join(here, '../../../build-web/site'));

// A test fails, it never hangs: each test has the deadline package.json gives node --test, and
// the hooks and the programs the tests run have deadlines of their own.
export const HOOK_TIMEOUT_MS = 120000;
export const PROGRAM_TIMEOUT_MS = 60000;

// Resolves to { scratch, server, browser }; the scratch folder's name starts with prefix.
export async function startSite(prefix) {
  const scratch = mkdtempSync(join(tmpdir(), prefix));
  const server = await serveFolder(siteDir);
  const browser = await launchBrowser();
  return { scratch, server, browser };
}

// Ends what startSite began, whatever of it there is; the scratch folder stays when keepScratch
// says a picture was left there for a look.
export async function stopSite(site, keepScratch = false) {
  await site?.browser?.close();
  await site?.server?.close();
  if (site?.scratch && !keepScratch) rmSync(site.scratch, { recursive: true, force: true });
}
