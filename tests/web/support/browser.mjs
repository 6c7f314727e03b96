// Debian's Chromium, headless, through playwright-core: the browser is the system's own (found
// on PATH, or named by GRELVIAN_CHROMIUM), never one a test tool downloads. Playwright gives each
// launch a fresh profile; the switches keep the browser off the network, which only the page's
// own server on 127.0.0.1 is there for.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

function findChromium() {
  if (process.env.GRELVIAN_CHROMIUM) return process.env.GRELVIAN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set GRELVIAN_CHROMIUM');
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}
