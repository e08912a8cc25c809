'use strict';
// Sounds: synthesised effects and background music (sox), and narration (espeak-ng for
// Chinese through numbered pinyin, festival or espeak-ng for English), all as Ogg Vorbis.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { run, pool, sha, mkdirp } = require('./util');

const tmp = (name) => path.join(os.tmpdir(), `globe-pack-${process.pid}-${name}`);

// A short pentatonic tune over a soft pad, 30 s, that loops: it begins and ends on the tonic.
async function music(out) {
  const notes = ['C4', 'D4', 'E4', 'G4', 'A4', 'G4', 'E4', 'D4', 'E4', 'G4', 'A4', 'C5', 'A4', 'G4', 'E4', 'D4',
    'C4', 'E4', 'G4', 'A4', 'G4', 'E4', 'D4', 'C4', 'D4', 'E4', 'G4', 'E4', 'D4', 'C4', 'D4', 'C4'];
  const beat = 30 / 64; // two beats a note: 32 notes over 30 seconds
  const files = [];
  for (let i = 0; i < notes.length; i++) {
    const f = tmp(`note${i}.wav`); files.push(f);
    await run('sox', ['-n', '-r', '44100', '-c', '1', f, 'synth', String(beat * 2), 'pluck', notes[i], 'fade', 'q', '0.01', String(beat * 2), String(beat * 1.2), 'gain', '-8']);
  }
  const mel = tmp('melody.wav'); const pad = tmp('pad.wav'); const mix = tmp('music.wav');
  await run('sox', [...files, mel]);
  const chords = [['C3', 'G3', 'E4'], ['A2', 'E3', 'C4'], ['F2', 'C3', 'A3'], ['G2', 'D3', 'B3']];
  const padParts = [];
  for (let i = 0; i < 4; i++) {
    const f = tmp(`pad${i}.wav`); padParts.push(f);
    await run('sox', ['-n', '-r', '44100', '-c', '1', f, 'synth', '7.5', 'sine', chords[i][0], 'sine', chords[i][1], 'sine', chords[i][2], 'fade', 'h', '1', '7.5', '1', 'gain', '-20']);
  }
  await run('sox', [...padParts, pad]);
  await run('sox', ['-m', mel, pad, '-c', '2', mix, 'reverb', '30', 'trim', '0', '30', 'norm', '-3']);
  await run('sox', [mix, '-C', '3', out]);
  for (const f of [...files, ...padParts, mel, pad, mix]) fs.rmSync(f, { force: true });
}

const EFFECTS = {
  // a water drop: a fast rising sine with a short echo
  AudioWater: ['synth', '0.18', 'sine', '500:1600', 'fade', 'q', '0.004', '0.18', '0.12', 'echo', '0.8', '0.6', '60', '0.3', 'gain', '-4'],
  // a bright two-note chime
  BookState: ['synth', '0.6', 'pluck', 'E5', 'pluck', 'B5', 'delay', '0', '0.12', 'remix', '-', 'fade', 'q', '0.005', '0.6', '0.3', 'norm', '-3'],
  // a camera shutter: two short filtered noise clicks
  takePhoto: ['synth', '0.03', 'whitenoise', 'highpass', '2000', 'fade', 'q', '0.001', '0.03', '0.02', 'pad', '0', '0.05', 'repeat', '1', 'norm', '-3'],
  // quiz answer sounds
  AnswerRight: ['synth', '0.5', 'sine', 'C5', 'sine', 'G5', 'delay', '0', '0.1', 'remix', '-', 'fade', 'q', '0.01', '0.5', '0.25', 'norm', '-4'],
  AnswerError: ['synth', '0.35', 'square', 'G2', 'lowpass', '900', 'fade', 'q', '0.01', '0.35', '0.15', 'norm', '-8'],
};

async function effects(dir) {
  mkdirp(dir);
  await music(path.join(dir, 'MusicBG.ogg'));
  for (const [name, args] of Object.entries(EFFECTS)) {
    const wav = tmp(name + '.wav');
    await run('sox', ['-n', '-r', '44100', '-c', '1', wav, ...args]);
    await run('sox', [wav, '-C', '3', path.join(dir, name + '.ogg')]);
    fs.rmSync(wav, { force: true });
  }
}

// Chinese text for the pinyin voice: digits read as Chinese numbers, then numbered pinyin.
const DIGITS = '零一二三四五六七八九';
function zhNumber(s) {
  const [int, frac] = s.split('.');
  const n = Number(int);
  let out;
  if (int.length > 1 && int.startsWith('0')) out = [...int].map((d) => DIGITS[d]).join('');
  else if (n === 0) out = '零';
  else {
    const units = ['', '十', '百', '千']; const big = ['', '万', '亿'];
    const groups = []; let x = n;
    while (x > 0) { groups.push(x % 10000); x = Math.floor(x / 10000); }
    out = '';
    for (let g = groups.length - 1; g >= 0; g--) {
      const v = groups[g]; if (v === 0) { if (out && !out.endsWith('零')) out += '零'; continue; }
      let part = ''; let zero = false;
      for (let k = 3; k >= 0; k--) {
        const d = Math.floor(v / 10 ** k) % 10;
        if (d === 0) { zero = part !== ''; continue; }
        if (zero) { part += '零'; zero = false; }
        part += DIGITS[d] + units[k];
      }
      if (g < groups.length - 1 && v < 1000 && out && !out.endsWith('零')) out += '零';
      out += part + big[g];
    }
    out = out.replace(/^一十/, '十');
  }
  if (frac) out += '点' + [...frac].map((d) => DIGITS[d]).join('');
  return out;
}

let pinyinLib;
function numberedPinyin(text) {
  if (!pinyinLib) {
    pinyinLib = require('pinyin-pro');
    const words = require('../data/pinyin-custom.json').words;
    pinyinLib.customPinyin(words);
  }
  const t = text.replace(/\+(\d)/g, '加$1').replace(/(\d+(?:\.\d+)?)%/g, '百分之$1').replace(/\d+(?:\.\d+)?/g, zhNumber)
    .replace(/[A-Za-z][A-Za-z'’.\- ]*/g, ' ').replace(/[“”"（）()《》]/g, ' ');
  return pinyinLib.pinyin(t, { toneType: 'num', nonZh: 'consecutive' })
    .replace(/([a-zü]+)0/g, '$15').replace(/ü/g, 'v')
    .replace(/\s*[，、；：]\s*/g, ', ').replace(/\s*[。！？]\s*/g, '. ').replace(/\s+/g, ' ').trim();
}

async function speak(entry, voices, wav) {
  const v = voices[entry.lang];
  if (entry.lang === 'CN' || v.engine === 'espeak-ng') {
    const text = entry.lang === 'CN' ? numberedPinyin(entry.text) : entry.text;
    await run('espeak-ng', ['-v', v.voice, '-s', String(v.speed || 150), '-w', wav, text]);
  } else {
    await run('text2wave', ['-eval', `(voice_${v.voice})`, '-o', wav], { input: entry.text });
  }
}

// Renders every narration clip; clips are cached by voice and text, so that only changed texts
// are spoken again. Returns the list of clip files written.
async function narration(resDir, cacheDir, entries, voices, quality, jobs) {
  mkdirp(cacheDir);
  const wanted = new Map();
  for (const e of entries) {
    // A fixed clip name (a resource path without extension), or the category's folder per language.
    const file = e.file ? path.join(resDir, e.file + '.ogg')
      : path.join(resDir, `AudioClip_${e.category}_${e.lang}`, `${e.name}_${e.lang === 'CN' ? 'cn' : 'en'}.ogg`);
    wanted.set(file, { ...e, key: sha(JSON.stringify(voices[e.lang]), quality, e.lang === 'CN' ? numberedPinyin(e.text) : e.text) });
  }
  const todo = [...wanted.entries()].filter(([, e]) => !fs.existsSync(path.join(cacheDir, e.key + '.ogg')));
  const keys = new Set();
  const unique = todo.filter(([, e]) => (keys.has(e.key) ? false : keys.add(e.key)));
  await pool('narration', unique, jobs, async ([, e]) => {
    const wav = tmp(e.key + '.wav'); const ogg = path.join(cacheDir, e.key + '.ogg');
    await speak(e, voices, wav);
    await run('oggenc', ['-Q', '-q', String(quality), '-o', ogg + '.part', wav]);
    fs.renameSync(ogg + '.part', ogg);
    fs.rmSync(wav, { force: true });
  });
  for (const [file, e] of wanted) {
    mkdirp(path.dirname(file));
    const src = path.join(cacheDir, e.key + '.ogg');
    const same = fs.existsSync(file) && fs.statSync(file).ino === fs.statSync(src).ino;
    if (!same) { fs.rmSync(file, { force: true }); fs.linkSync(src, file); }
  }
  // Remove clips that no entry names any more.
  for (const d of fs.readdirSync(resDir).filter((n) => n.startsWith('AudioClip_') || n === 'SGDub')) {
    for (const f of fs.readdirSync(path.join(resDir, d))) {
      const p = path.join(resDir, d, f);
      if (!wanted.has(p)) fs.rmSync(p);
    }
  }
  return { clips: wanted.size, spoken: unique.length };
}

module.exports = { effects, narration, numberedPinyin, zhNumber };
