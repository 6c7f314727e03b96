// The browsers the page is tested in, headless, through puppeteer-core: Debian's Chromium (over
// the DevTools protocol) and Debian's Firefox ESR (over WebDriver BiDi). Each is the system's own,
// found on PATH or named by GRELVIAN_CHROMIUM / GRELVIAN_FIREFOX, never one a test tool
// downloads. GRELVIAN_BROWSER chooses which one a run uses (chromium, the default, or firefox).
// The switches and preferences keep the browsers off the network, which only the page's own
// server on 127.0.0.1 is there for.
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const KINDS = {
  chromium: { variable: 'GRELVIAN_CHROMIUM', names: ['chromium', 'chromium-browser'], package: 'chromium' },
  firefox: { variable: 'GRELVIAN_FIREFOX', names: ['firefox-esr', 'firefox'], package: 'firefox-esr' },
};

export function browserKind() {
  const kind = process.env.GRELVIAN_BROWSER || 'chromium';
  if (!KINDS[kind]) throw new Error(`GRELVIAN_BROWSER is '${kind}': chromium or firefox`);
  return kind;
}

function findExecutable(kind) {
  const { variable, names } = KINDS[kind];
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error(`no ${kind} found: install Debian's ${KINDS[kind].package} or set ${variable}`);
}

export async function launchBrowser(kind = browserKind()) {
  const executablePath = findExecutable(kind);
  if (kind === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath,
      headless: true,
      extraPrefsFirefox: {
        'network.proxy.type': 0,
        'app.update.enabled': false,
        'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.enabled': false,
        'extensions.update.enabled': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        // The page's tests read and write the clipboard with no one there to allow it.
        'dom.events.testing.asyncClipboard': true,
      },
    });
  }
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  // Chromium's sandbox refuses to start as root; the users the page is for are never root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath, headless: true, args });
}
