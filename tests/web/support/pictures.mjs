// Pictures as plain RGB rows ({ width, height, rgb }) for comparing the page with the desktop
// build: the PPM files of web-reference-pictures, the PNG files of grelvian-series (8-bit RGB or
// RGBA, not interlaced, as it writes them), and the first pixel where two pictures differ.
import { readFileSync, writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export function readPpm(path) {
  const bytes = readFileSync(path);
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.subarray(0, 32).toString('latin1'));
  if (!header) throw new Error(`${path}: not a binary PPM`);
  const width = Number(header[1]);
  const height = Number(header[2]);
  return { width, height, rgb: bytes.subarray(header[0].length, header[0].length + width * height * 3) };
}

export function writePpm(path, picture) {
  writeFileSync(path, Buffer.concat([
    Buffer.from(`P6\n${picture.width} ${picture.height}\n255\n`, 'latin1'), Buffer.from(picture.rgb)]));
}

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

export function decodePng(bytes) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) {
        throw new Error('only 8-bit, non-interlaced RGB or RGBA PNG files are read');
      }
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  if (channels === 3) return { width, height, rgb: rows };
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) rows.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return { width, height, rgb };
}

// The first pixel (row by row) where actual differs from expected, as a sentence; null when the
// two are the same picture.
export function firstDifference(expected, actual) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return `the picture is ${actual.width} x ${actual.height}, not ${expected.width} x ${expected.height}`;
  }
  for (let i = 0; i < expected.rgb.length; i += 3) {
    if (expected.rgb[i] !== actual.rgb[i] || expected.rgb[i + 1] !== actual.rgb[i + 1] ||
        expected.rgb[i + 2] !== actual.rgb[i + 2]) {
      const pixel = i / 3;
      const colour = (p, at) => `rgb(${p.rgb[at]}, ${p.rgb[at + 1]}, ${p.rgb[at + 2]})`;
      return `pixel (${pixel % expected.width}, ${Math.floor(pixel / expected.width)}) is ` +
        `${colour(actual, i)}, not ${colour(expected, i)}`;
    }
  }
  return null;
}

export function countPixels(picture, test) {
  let count = 0;
  for (let i = 0; i < picture.rgb.length; i += 3) {
    if (test(picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2])) ++count;
  }
  return count;
}

// The series line's pen is pure red; no other drawing of the program comes near it.
export const isRed = (red, green, blue) => red > 200 && green < 60 && blue < 60;

// Each pixel as a factor x factor block, as the desktop shows a window on a screen it scales by
// a whole factor.
export function enlarge(picture, factor) {
  const width = picture.width * factor;
  const height = picture.height * factor;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = (Math.floor(y / factor) * picture.width + Math.floor(x / factor)) * 3;
      picture.rgb.copy(rgb, (y * width + x) * 3, from, from + 3);
    }
  }
  return { width, height, rgb };
}
