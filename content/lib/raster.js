'use strict';
// SVG to PNG/JPEG/PDF through rsvg-convert (ImageMagick for JPEG encoding, pngquant for palette PNG).
const fs = require('fs');
const path = require('path');
const { run, mkdirp } = require('./util');

const FONT = "'Noto Sans CJK SC', 'WenQuanYi Micro Hei', sans-serif";

// With `palette` (a number of colours, at most 256), the picture is stored as a palette PNG with alpha
// when pngquant can keep it close to the drawing, and in true colour otherwise: flat maps and charts
// shrink two to four times.
async function svgToPng(svg, out, w, h, palette) {
  mkdirp(path.dirname(out));
  const args = ['-f', 'png'];
  if (w) args.push('-w', String(w));
  if (h) args.push('-h', String(h));
  if (!palette) return run('rsvg-convert', [...args, '-o', out], { input: svg });
  const png = await run('rsvg-convert', args, { input: svg });
  const part = out + '.part';
  try {
    await run('pngquant', [String(palette), '--nofs', '--strip', '--speed', '3', '--quality', '85-100', '--force', '--output', part, '-'], { input: png });
    fs.renameSync(part, out);
  } catch (e) {
    fs.rmSync(part, { force: true });
    // Exit 99: pngquant cannot keep this picture within the quality asked for.
    if (!/ exited 99:/.test(e.message)) throw e;
    fs.writeFileSync(out, png);
  }
}

async function svgToJpg(svg, out, w, h, quality = 88) {
  mkdirp(path.dirname(out));
  const args = ['-f', 'png', '-b', 'white'];
  if (w) args.push('-w', String(w));
  if (h) args.push('-h', String(h));
  const png = await run('rsvg-convert', args, { input: svg });
  await run('convert', ['png:-', '-strip', '-quality', String(quality), 'jpg:' + out], { input: png });
}

async function svgToPdf(svg, out) {
  mkdirp(path.dirname(out));
  await run('rsvg-convert', ['-f', 'pdf', '-o', out], { input: svg });
}

const dataUri = (file, mime) => `data:${mime};base64,${fs.readFileSync(file).toString('base64')}`;

// Breaks text into lines of at most `n` units (a CJK character counts 2, others 1).
function wrap(text, n) {
  const lines = []; let cur = ''; let len = 0;
  const tokens = text.match(/[\u3000-\u9fff\uff00-\uffef]|[^\s\u3000-\u9fff\uff00-\uffef]+|\s+/g) || [];
  for (const t of tokens) {
    const w = /[\u3000-\u9fff\uff00-\uffef]/.test(t) ? 2 : t.length;
    if (/^\s+$/.test(t)) { if (len) { cur += ' '; len += 1; } continue; }
    if (len + w > n && len) { lines.push(cur.trim()); cur = ''; len = 0; }
    cur += t; len += w;
  }
  if (cur.trim()) lines.push(cur.trim());
  return lines;
}

module.exports = { svgToPng, svgToJpg, svgToPdf, dataUri, wrap, FONT };
