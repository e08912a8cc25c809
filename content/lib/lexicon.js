'use strict';
// English voices read pinyin names as English words ("King-high" for Qinghai). Names listed in
// data/en-lexicon.json are respelt, syllable by syllable, in letters an English voice reads close to
// the Mandarin sound before they are spoken.
const INITIALS = ['zh', 'ch', 'sh', 'b', 'p', 'm', 'f', 'd', 't', 'n', 'l', 'g', 'k', 'h', 'j', 'q', 'x', 'r', 'z', 'c', 's', 'y', 'w'];
const FINALS = ['iang', 'iong', 'uang', 'ang', 'eng', 'ing', 'ong', 'ian', 'iao', 'uai', 'uan', 'ai', 'ao', 'an', 'ei', 'en', 'er', 'ia', 'ie', 'in', 'iu', 'ou', 'ua', 'ui', 'un', 'uo', 'ue', 've', 'a', 'o', 'e', 'i', 'u', 'v'];
const SAY_INITIAL = { zh: 'j', ch: 'ch', sh: 'sh', j: 'j', q: 'ch', x: 'sh', r: 'r', z: 'dz', c: 'ts', y: 'y', w: 'w' };
const SAY_FINAL = {
  a: 'ah', o: 'aw', e: 'uh', i: 'ee', u: 'oo', v: 'ew', ai: 'eye', ao: 'ow', an: 'ahn', ei: 'ay', en: 'un', er: 'ar', ia: 'yah', ie: 'yeh',
  in: 'een', iu: 'yoh', ou: 'oh', ua: 'wah', ui: 'way', un: 'wun', uo: 'waw', ue: 'weh', ve: 'weh', ang: 'ahng', eng: 'ung', ing: 'ing',
  ong: 'oong', ian: 'yen', iao: 'yow', uai: 'why', uan: 'wahn', iang: 'yahng', iong: 'yoong', uang: 'wahng',
};

// The syllables of a pinyin word, or null when it is not one.
function syllables(word) {
  // A syllable without an initial only starts the word or follows an apostrophe (Xi'an, not Xining as xin-ing).
  const w = word.toLowerCase().replace(/’/g, "'");
  const out = [];
  const walk = (i) => {
    if (i === w.length) return true;
    const apostrophe = w[i] === "'";
    if (apostrophe) i++;
    for (const ini of [...INITIALS, ...(i === 0 || apostrophe ? [''] : [])]) {
      if (!w.startsWith(ini, i)) continue;
      for (const fin of FINALS) {
        if (!w.startsWith(fin, i + ini.length)) continue;
        out.push([ini, fin]);
        if (walk(i + ini.length + fin.length)) return true;
        out.pop();
      }
    }
    return false;
  };
  return walk(0) ? out : null;
}

function sayable([ini, fin]) {
  let f = fin;
  if (['j', 'q', 'x', 'y'].includes(ini)) f = { u: 'v', un: 'vn', uan: 'van', ue: 've' }[fin] || fin;
  let said = f === 'vn' ? 'ewn' : f === 'van' ? 'wen' : SAY_FINAL[f];
  if (f === 'i' && ['zh', 'ch', 'sh', 'r', 'z', 'c', 's'].includes(ini)) said = ini.length === 2 || ini === 'r' ? 'ur' : 'uh';
  if (ini === 'y' && f.startsWith('i')) return SAY_FINAL[f].replace(/^y?/, 'y').replace(/^yee/, 'yee');
  if (ini === 'w' && f.startsWith('u')) return 'w' + SAY_FINAL[f].replace(/^w?/, '');
  if (ini === 'h' && f === 'ai') return 'high';
  return (SAY_INITIAL[ini] !== undefined ? SAY_INITIAL[ini] : ini) + said;
}

// The respelling of one pinyin name ("Qinghai" gives "Ching-high").
function respell(word) {
  const s = syllables(word);
  if (!s) return word;
  const out = s.map(sayable).join('-');
  return out[0].toUpperCase() + out.slice(1);
}

let names;
function lexicon() {
  if (!names) {
    const j = require('../data/en-lexicon.json');
    names = new Map(j.names.map((n) => [n, j.respell[n] || respell(n)]));
    for (const [n, r] of Object.entries(j.respell)) names.set(n, r);
  }
  return names;
}

// English text with the listed Chinese names respelt.
function applyLexicon(text) {
  const L = lexicon();
  return text.replace(/\b[A-Z][a-z]+(?:['’][a-z]+)?\b/g, (w) => L.get(w) || w);
}

module.exports = { respell, syllables, applyLexicon, lexicon };
