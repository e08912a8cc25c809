'use strict';
// Cuts Noto Sans CJK SC down to the characters of the pack's texts plus GB2312 and ASCII.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { filesUnder, mkdirp, writeFileIfChanged } = require('./util');

const FONT = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc';
const SC_INDEX = 2; // Noto Sans CJK SC in the collection

function gb2312() {
  const dec = new TextDecoder('gb18030'); let s = '';
  for (let hi = 0xa1; hi <= 0xf7; hi++) for (let lo = 0xa1; lo <= 0xfe; lo++) {
    const c = dec.decode(Uint8Array.from([hi, lo]));
    if (c !== '\ufffd' && !/[\ue000-\uf8ff]/.test(c)) s += c;
  }
  return s;
}

function subset(outDir, textDirs) {
  mkdirp(outDir);
  let text = '';
  for (let c = 0x20; c < 0x7f; c++) text += String.fromCharCode(c);
  for (const d of textDirs) for (const f of filesUnder(d)) if (/\.(csv|xml)$/.test(f)) text += fs.readFileSync(f, 'utf8');
  text += gb2312() + '°·—–‘’“”…、。《》「」『』【】〔〕（），：；！？￥％×÷←↑→↓';
  const chars = [...new Set([...text])].filter((c) => c >= ' ').join('');
  const list = path.join(outDir, '.chars.txt');
  writeFileIfChanged(list, chars);
  execFileSync('/usr/bin/python3', ['-m', 'fontTools.subset', FONT, `--font-number=${SC_INDEX}`, `--text-file=${list}`, '--layout-features=*',
    '--name-IDs=*', '--name-languages=*', '--notdef-outline', `--output-file=${path.join(outDir, 'NotoSansSC-Regular.otf')}`], { stdio: ['ignore', 'ignore', 'inherit'] });
  fs.rmSync(list);
}

module.exports = { subset, gb2312 };
