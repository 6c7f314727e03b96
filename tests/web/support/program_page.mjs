// The web page with the program running in it, as the tests and measurements drive it: a fresh
// browser context (its own clipboard and storage), the page opened from the test's server, and
// the program's screen read and clicked in the program's own pixels, whatever the density.
export class ProgramPage {
  static async open(browser, url, { deviceScaleFactor = 1 } = {}) {
    const context = await browser.newContext({
      viewport: { width: 1000, height: 700 },
      deviceScaleFactor,
    });
    const page = await context.newPage();
    const program = new ProgramPage(context, page);
    page.on('pageerror', (error) => program.errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => window.grelvian && window.grelvian.firstFrame !== null);
    return program;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
  }

  close() {
    return this.context.close();
  }

  // A rectangle [x, y, width, height] of the screen, as { width, height, rgb }.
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

  // Where a screen pixel's centre is on the page, in CSS pixels.
  async pagePoint(x, y) {
    const box = await this.page.locator('#screen').boundingBox();
    const size = await this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return [canvas.width, canvas.height];
    });
    return [box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1]];
  }

  async click(x, y) {
    const [pageX, pageY] = await this.pagePoint(x, y);
    await this.page.mouse.click(pageX, pageY);
  }

  // The centre of a rectangle [x, y, width, height] of the screen.
  clickCentre([x, y, width, height]) {
    return this.click(x + Math.floor(width / 2), y + Math.floor(height / 2));
  }

  type(text) {
    return this.page.keyboard.type(text);
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  statusText() {
    return this.page.locator('#status').textContent();
  }

  wait(milliseconds) {
    return this.page.waitForTimeout(milliseconds);
  }
}
