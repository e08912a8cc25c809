'use strict';
// Turns a narration text into what the voices should say: numbers, years, units and symbols
// written out as they are read, polyphonic characters fixed by the reviewed table, and a Chinese
// text cut into Chinese and Latin-script runs, each run for the voice of its language.

const DIGITS = '零一二三四五六七八九';
const digitByDigit = (s) => [...s].map((d) => DIGITS[d]).join('');

function zhNumber(s) {
  const [int, frac] = s.split('.');
  const n = Number(int);
  let out;
  if (int.length > 1 && int.startsWith('0')) out = digitByDigit(int);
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
    // 两千, 两万, 两亿 as they are said; 二 stays before 十 and in 二百.
    out = out.replace(/^一十/, '十').replace(/(^|[万亿零])二(?=[千万亿])/g, '$1两').replace(/零$/, '');
  }
  if (frac) out += '点' + digitByDigit(frac);
  return out;
}

const GREEK_ZH = { α: '阿尔法', β: '贝塔', γ: '伽马', δ: '德尔塔', ε: '艾普西隆', ζ: '泽塔', η: '伊塔', θ: '西塔', ι: '约塔', κ: '卡帕', λ: '拉姆达',
  μ: '缪', ν: '纽', ξ: '克西', ο: '奥米克戎', π: '派', ρ: '柔', σ: '西格马', τ: '陶', υ: '宇普西隆', φ: '斐', χ: '希', ψ: '普西', ω: '欧米伽' };
const GREEK_EN = { α: 'alpha', β: 'beta', γ: 'gamma', δ: 'delta', ε: 'epsilon', ζ: 'zeta', η: 'eta', θ: 'theta', ι: 'iota', κ: 'kappa', λ: 'lambda',
  μ: 'mu', ν: 'nu', ξ: 'xi', ο: 'omicron', π: 'pi', ρ: 'rho', σ: 'sigma', τ: 'tau', υ: 'upsilon', φ: 'phi', χ: 'chi', ψ: 'psi', ω: 'omega' };

const NUM = '(\\d+(?:\\.\\d+)?)';
const MINUS = '[-−]';
// Chinese text with every number, year, unit and symbol written as it is read.
function zhSpoken(text) {
  return text
    .replace(/(\d),(?=\d{3})/g, '$1')
    .replace(/(\d{3,4})\s*[—–~～-]\s*(\d{3,4})年/g, (m, a, b) => `${digitByDigit(a)}年到${digitByDigit(b)}年`)
    .replace(/(?<!\d)(\d{3,4})年/g, (m, y) => `${digitByDigit(y)}年`)
    .replace(/\+(\d+)/g, (m, d) => `加${digitByDigit(d)}`)
    .replace(new RegExp(`${MINUS}${NUM}\\s*(?:℃|°C)`, 'g'), (m, n) => `零下${zhNumber(n)}摄氏度`)
    .replace(new RegExp(`${NUM}\\s*(?:℃|°C)`, 'g'), (m, n) => `${zhNumber(n)}摄氏度`)
    .replace(new RegExp(`${NUM}\\s*°\\s*([NSEW])`, 'g'), (m, n, d) => `${{ N: '北纬', S: '南纬', E: '东经', W: '西经' }[d]}${zhNumber(n)}度`)
    .replace(new RegExp(`${NUM}\\s*°`, 'g'), (m, n) => `${zhNumber(n)}度`)
    .replace(new RegExp(`${NUM}\\s*%`, 'g'), (m, n) => `百分之${zhNumber(n)}`)
    .replace(new RegExp(`${NUM}\\s*(km²|km2|m²|km|cm|mm|kg|m)(?![A-Za-z])`, 'g'), (m, n, u) => zhNumber(n) + { 'km²': '平方千米', km2: '平方千米', 'm²': '平方米', km: '千米', cm: '厘米', mm: '毫米', kg: '千克', m: '米' }[u])
    .replace(new RegExp(`${NUM}\\s*[~～—–]\\s*${NUM}`, 'g'), (m, a, b) => `${zhNumber(a)}到${zhNumber(b)}`)
    .replace(/\d+(?:\.\d+)?/g, zhNumber)
    .replace(/(^|[^十一二三四五六七八九零点第])二(?=[千万亿])/g, '$1两')
    .replace(/[α-ω]/g, (g) => GREEK_ZH[g])
    .replace(/℃/g, '摄氏度').replace(/°/g, '度').replace(/%/g, '百分号');
}

// The runs of a Chinese text: [{lang: 'CN'|'EN', text}], Latin-script words (Orion, DNA) as EN runs.
function zhRuns(text) {
  const spoken = zhSpoken(text);
  const runs = [];
  for (const m of spoken.matchAll(/([A-Za-zÀ-ÿ][A-Za-zÀ-ÿ'’.\- ]*[A-Za-zÀ-ÿ.]|[A-Za-zÀ-ÿ])|([^A-Za-zÀ-ÿ]+)/g)) {
    if (m[1]) runs.push({ lang: 'EN', text: m[1].trim() });
    else if (/[\u4e00-\u9fff]/.test(m[2]) && runs.length && runs[runs.length - 1].lang === 'EN') {
      // Punctuation right after a Latin word stays with it; the Chinese that follows is a run of its own.
      const [, punct, rest] = /^([^\u4e00-\u9fff]*)([\s\S]*)$/.exec(m[2]);
      runs[runs.length - 1].text += punct.replace(/[“”"（）()《》]/g, ' ').replace(/[。！？]/g, '. ').replace(/[，、；：]/g, ', ');
      runs.push({ lang: 'CN', text: rest });
    }
    else if (/[\u4e00-\u9fff]/.test(m[2])) runs.push({ lang: 'CN', text: m[2] });
    else if (runs.length) runs[runs.length - 1].text += m[2].replace(/[“”"（）()《》]/g, ' ').replace(/[。！？]/g, '. ').replace(/[，、；：]/g, ', ');
  }
  return runs;
}

let pinyinLib;
// Numbered pinyin for the pinyin voice, with the reviewed readings of data/pinyin-custom.json.
function numberedPinyin(text) {
  if (!pinyinLib) {
    pinyinLib = require('pinyin-pro');
    pinyinLib.customPinyin(require('../data/pinyin-custom.json').words);
  }
  const t = zhSpoken(text).replace(/[A-Za-zÀ-ÿ][A-Za-zÀ-ÿ'’.\- ]*/g, ' ').replace(/[“”"（）()《》]/g, ' ');
  return pinyinLib.pinyin(t, { toneType: 'num', nonZh: 'consecutive' })
    .replace(/([a-zü]+)0/g, '$15').replace(/ü/g, 'v')
    .replace(/\s*[，、；：]\s*/g, ', ').replace(/\s*[。！？]\s*/g, '. ').replace(/[—–-]/g, ' ').replace(/\s+/g, ' ').trim();
}

// English text with units and symbols written out.
function enSpoken(text) {
  return text
    .replace(new RegExp(`${MINUS}${NUM}\\s*(?:℃|°C)`, 'g'), 'minus $1 degrees Celsius')
    .replace(new RegExp(`${NUM}\\s*(?:℃|°C)`, 'g'), '$1 degrees Celsius')
    .replace(new RegExp(`${NUM}\\s*°\\s*([NSEW])\\b`, 'g'), (m, n, d) => `${n} degrees ${{ N: 'north', S: 'south', E: 'east', W: 'west' }[d]}`)
    .replace(new RegExp(`${NUM}\\s*°`, 'g'), '$1 degrees')
    .replace(new RegExp(`${NUM}\\s*%`, 'g'), '$1 per cent')
    .replace(/\bkm²|\bkm2\b/g, 'square kilometres').replace(/\bm²/g, 'square metres')
    .replace(new RegExp(`${NUM}\\s*km\\b`, 'g'), '$1 kilometres')
    .replace(/\+(\d+)/g, (m, d) => `plus ${[...d].join(' ')}`)
    .replace(/[α-ω]/g, (g) => GREEK_EN[g])
    .replace(/[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]+/g, ' ')
    .replace(/\s+/g, ' ').trim();
}

module.exports = { zhNumber, zhSpoken, zhRuns, numberedPinyin, enSpoken, digitByDigit };
