'use strict';
// Sounds: synthesised effects and background music (sox, Ogg Vorbis), and narration (espeak-ng for
// Chinese through numbered pinyin, festival's HTS voice for English) as mono Ogg Opus tuned for speech,
// at each voice's bitrate. Both keep the ".ogg" name: the player tells them apart by their first page.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { run, pool, sha, mkdirp, writeFileIfChanged } = require('./util');
const speech = require('./speech');
const { applyLexicon } = require('./lexicon');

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

// What a clip says, as the voices get it: a Chinese text as runs of pinyin and of Latin-script words
// (spoken by the English espeak-ng voice), an English text with units written out and Chinese
// names respelt.
function spokenForm(entry) {
  if (entry.lang === 'CN') return speech.zhRuns(entry.text).map((r) => (r.lang === 'CN' ? { lang: 'CN', say: speech.numberedPinyin(r.text) } : { lang: 'EN', say: speech.enSpoken(r.text) }));
  return [{ lang: 'EN', say: applyLexicon(speech.enSpoken(entry.text)) }];
}

async function espeak(voice, speed, text, wav) { await run('espeak-ng', ['-v', voice, '-s', String(speed || 150), '-w', wav, text]); }

// A Chinese clip: each run by its voice, joined.
async function speakChinese(runs, voices, wav) {
  if (runs.length === 1 && runs[0].lang === 'CN') return espeak(voices.CN.voice, voices.CN.speed, runs[0].say, wav);
  const parts = [];
  for (const [i, r] of runs.entries()) {
    const part = `${wav}.${i}.wav`; parts.push(part);
    if (r.lang === 'CN') await espeak(voices.CN.voice, voices.CN.speed, r.say, part);
    else await espeak('en-us', voices.CN.speed, r.say, part);
  }
  await run('sox', [...parts, wav]);
  for (const p of parts) fs.rmSync(p, { force: true });
}

// English clips by festival: one process speaks a whole batch, so its start-up (the voice takes
// about a second to load) is paid once per batch and not per clip.
async function festivalBatch(voice, items) {
  const q = (t) => '"' + t.replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
  const scm = tmp(`batch-${items[0].key}.scm`);
  fs.writeFileSync(scm, [`(voice_${voice})`, ...items.map((e) => `(utt.save.wave (utt.synth (Utterance Text ${q(e.spoken[0].say)})) ${q(e.wav)} 'riff)`)].join('\n') + '\n');
  await run('festival', ['-b', scm]);
  fs.rmSync(scm, { force: true });
}

// Renders every narration clip; clips are cached by voice and by what is said, so that only
// changed texts are spoken again. Returns the number of clips and of clips spoken now.
async function narration(resDir, cacheDir, entries, voices, jobs) {
  mkdirp(cacheDir);
  const wanted = new Map();
  for (const e of entries) {
    // A fixed clip name (a resource path without extension), or the category's folder per language.
    const file = e.file ? path.join(resDir, e.file + '.ogg')
      : path.join(resDir, `AudioClip_${e.category}_${e.lang}`, `${e.name}_${e.lang === 'CN' ? 'cn' : 'en'}.ogg`);
    const spoken = spokenForm(e);
    wanted.set(file, { ...e, spoken, key: sha(JSON.stringify(voices[e.lang]), 'opus', JSON.stringify(spoken)) });
  }
  const todo = [...wanted.values()].filter((e) => !fs.existsSync(path.join(cacheDir, e.key + '.ogg')));
  const keys = new Set();
  const unique = todo.filter((e) => (keys.has(e.key) ? false : keys.add(e.key))).map((e) => ({ ...e, wav: tmp(e.key + '.wav') }));
  const encode = async (e) => {
    const ogg = path.join(cacheDir, e.key + '.ogg');
    await run('opusenc', ['--quiet', '--speech', '--bitrate', String(voices[e.lang].bitrate || 16), '--downmix-mono', e.wav, ogg + '.part']);
    fs.renameSync(ogg + '.part', ogg);
    fs.rmSync(e.wav, { force: true });
  };
  const byFestival = unique.filter((e) => e.lang === 'EN' && voices.EN.engine === 'festival');
  const rest = unique.filter((e) => !byFestival.includes(e));
  // Festival batches of about 40 clips, longest texts first so the batches end together.
  byFestival.sort((a, b) => b.spoken[0].say.length - a.spoken[0].say.length);
  const batches = [];
  for (let i = 0; i < byFestival.length; i += 40) batches.push(byFestival.slice(i, i + 40));
  await pool('narration (festival)', batches, jobs, async (batch) => {
    await festivalBatch(voices.EN.voice, batch);
    for (const e of batch) await encode(e);
  });
  await pool('narration', rest, jobs, async (e) => {
    if (e.lang === 'CN') await speakChinese(e.spoken, voices, e.wav);
    else await espeak(voices.EN.voice, voices.EN.speed, e.spoken[0].say, e.wav);
    await encode(e);
  });
  // Each clip's caption is the text it was made from, beside it as "<clip>_caption.txt".
  const captionOf = (file) => file.replace(/\.ogg$/, '_caption.txt');
  for (const [file, e] of wanted) {
    mkdirp(path.dirname(file));
    writeFileIfChanged(captionOf(file), e.text);
    const src = path.join(cacheDir, e.key + '.ogg');
    const same = fs.existsSync(file) && fs.statSync(file).ino === fs.statSync(src).ino;
    if (!same) { fs.rmSync(file, { force: true }); fs.linkSync(src, file); }
  }
  // Remove clips that no entry names any more.
  for (const d of fs.readdirSync(resDir).filter((n) => n.startsWith('AudioClip_') || n === 'SGDub')) {
    for (const f of fs.readdirSync(path.join(resDir, d))) {
      const p = path.join(resDir, d, f);
      if (!wanted.has(p) && !(p.endsWith('_caption.txt') && wanted.has(p.replace(/_caption\.txt$/, '.ogg')))) fs.rmSync(p);
    }
  }
  return { clips: wanted.size, spoken: unique.length };
}

module.exports = { effects, narration, spokenForm, numberedPinyin: speech.numberedPinyin, zhNumber: speech.zhNumber };
