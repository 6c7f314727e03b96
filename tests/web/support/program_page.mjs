// The web page with the program running in it, as the tests and measurements drive it: a fresh
// browser context (its own clipboard and storage), the page opened from the test's server, and
// the program's screen read and clicked in the program's own pixels, whatever the density or
// the size the page shows it at.
export class ProgramPage {
  // Opens url in a new context; `viewport` is puppeteer's (width, height, deviceScaleFactor,
  // hasTouch, isMobile). `ready` waits for the program's first frame.
  static async open(browser, url, { deviceScaleFactor = 1, viewport = {}, ready = true } = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1000, height: 700, deviceScaleFactor, ...viewport });
    const program = new ProgramPage(context, page);
    page.on('pageerror', (error) => program.errors.push(error.message));
    await page.goto(url);
    if (ready) await page.waitForFunction(() => window.grelvian && window.grelvian.firstFrame !== null);
    return program;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
  }

  // Lets the page read and write the clipboard (Firefox's testing preference already does).
  async allowClipboard(origin) {
    if ((await this.page.browser().version()).toLowerCase().includes('firefox')) return;
    await this.context.overridePermissions(origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }

  close() {
    return this.context.close();
  }

  // The program's screen size, in its own pixels: the canvas holds one pixel for each.
  screenSize() {
    return this.page.$eval('#screen', (canvas) => [canvas.width, canvas.height]);
  }

  // A rectangle [x, y, width, height] of the screen, in the program's pixels, as
  // { width, height, rgb }.
  async pixels([x, y, width, height]) {
    const encoded = await this.page.evaluate(([x, y, width, height]) => {
      const canvas = document.getElementById('screen');
      const rgba = canvas.getContext('2d').getImageData(x, y, width, height).data;
      let text = '';
      for (let i = 0; i < rgba.length; i += 4) {
        text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      }
      return btoa(text);
    }, [x, y, width, height]);
    return { width, height, rgb: Buffer.from(encoded, 'base64') };
  }

  // The canvas's box on the page, in CSS pixels.
  async canvasBox() {
    const canvas = await this.page.$('#screen');
    return canvas.boundingBox();
  }

  // Where a screen pixel's centre is on the page, in CSS pixels.
  async pagePoint(x, y) {
    const box = await this.canvasBox();
    const [width, height] = await this.screenSize();
    return [box.x + (x + 0.5) * box.width / width, box.y + (y + 0.5) * box.height / height];
  }

  async click(x, y) {
    const [pageX, pageY] = await this.pagePoint(x, y);
    await this.page.mouse.click(pageX, pageY);
  }

  async tap(x, y) {
    const [pageX, pageY] = await this.pagePoint(x, y);
    await this.page.touchscreen.tap(pageX, pageY);
  }

  // The centre of a rectangle [x, y, width, height] of the screen.
  clickCentre([x, y, width, height]) {
    return this.click(x + Math.floor(width / 2), y + Math.floor(height / 2));
  }

  tapCentre([x, y, width, height]) {
    return this.tap(x + Math.floor(width / 2), y + Math.floor(height / 2));
  }

  type(text) {
    return this.page.keyboard.type(text);
  }

  // A key or a chord such as 'Control+V'.
  async press(chord) {
    const keys = chord === '+' ? ['+'] : chord.split('+');
    const modifiers = keys.slice(0, -1);
    for (const key of modifiers) await this.page.keyboard.down(key);
    await this.page.keyboard.press(keys.at(-1));
    for (const key of modifiers.reverse()) await this.page.keyboard.up(key);
  }

  statusText() {
    return this.page.$eval('#status', (element) => element.textContent);
  }

  wait(milliseconds) {
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
  }
}
