'use strict';
// Cuts Noto Sans CJK SC down to the characters of the pack's texts plus GB2312 and ASCII, and DejaVu Sans
// (regular and bold) to the same characters, so that the pack carries every font the app draws with and
// nothing is looked up among a system's fonts (a browser, a phone or a bare desktop has none of them).
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { filesUnder, mkdirp, writeFileIfChanged } = require('./util');

const FONT = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc';
const SC_INDEX = 2; // Noto Sans CJK SC in the collection
const LATIN = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'];
const LATIN_DIR = '/usr/share/fonts/truetype/dejavu';

function gb2312() {
  const dec = new TextDecoder('gb18030'); let s = '';
  for (let hi = 0xa1; hi <= 0xf7; hi++) for (let lo = 0xa1; lo <= 0xfe; lo++) {
    const c = dec.decode(Uint8Array.from([hi, lo]));
    if (c !== '\ufffd' && !/[\ue000-\uf8ff]/.test(c)) s += c;
  }
  return s;
}

function subset(outDir, textDirs, templateDirs = []) {
  mkdirp(outDir);
  let text = '';
  for (let c = 0x20; c < 0x7f; c++) text += String.fromCharCode(c);
  for (const d of textDirs) for (const f of filesUnder(d)) if (/\.(csv|xml)$/.test(f)) text += fs.readFileSync(f, 'utf8');
  for (const d of templateDirs) for (const f of filesUnder(d)) if (f.endsWith('.json')) text += fs.readFileSync(f, 'utf8');
  text += gb2312() + '°·—–‘’“”…、。《》「」『』【】〔〕（），：；！？￥％×÷←↑→↓';
  const chars = [...new Set([...text])].filter((c) => c >= ' ').join('');
  const list = path.join(outDir, '.chars.txt');
  writeFileIfChanged(list, chars);
  const cut = (font, out, extra = []) => execFileSync('/usr/bin/python3', ['-m', 'fontTools.subset', font, ...extra, `--text-file=${list}`,
    '--layout-features=*', '--name-IDs=*', '--name-languages=*', '--notdef-outline', `--output-file=${path.join(outDir, out)}`],
  { stdio: ['ignore', 'ignore', 'inherit'] });
  cut(FONT, 'NotoSansSC-Regular.otf', [`--font-number=${SC_INDEX}`]);
  for (const f of LATIN) cut(path.join(LATIN_DIR, f), f);
  fs.rmSync(list);
}

module.exports = { subset, gb2312 };
