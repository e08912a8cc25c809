'use strict';
// The two course modules: primary-school science lessons (Text_PSS_ClassData.csv, one row a lesson;
// Text_PSS_ClassElementData.csv, one row a labelled element) and the secondary geography textbook
// (the five catalogues Data_SG_Catalogue_<name>_CN.csv and the content table Data_SG_Content_CN.csv).
// Both are Chinese only. Narration clips have fixed names here: AudioClip_PrimarySchoolScience/<page
// or element id> and SGDub/<content id>.
const path = require('path');
const { writeCsv } = require('./util');
const src = require('./sources');

const CATALOGUES = ['Main', 'Renjiao', 'Lujiao', 'Xiangjiao', 'Zhongtu'];
const EDITION_LABELS = ['地理版', '人教版', '鲁教版', '湘教版', '中图版'];

let pinyinLib;
function pinyinLine(text) {
  if (!pinyinLib) {
    pinyinLib = require('pinyin-pro');
    pinyinLib.customPinyin(src.data('pinyin-custom.json').words);
  }
  return pinyinLib.pinyin(text.replace(/[—、，。]/g, ' '), { nonZh: 'consecutive' }).replace(/\s+/g, ' ').trim();
}

function checkText(where, s) {
  if (/[@&]/.test(s)) throw new Error(`${where}: text may not hold @ or &: ${s}`);
  return s;
}

// Lessons: ids and rows, with the page and element lists the pictures and clips need.
function lessons() {
  const data = src.data('lessons.json').lessons;
  const classRows = []; const elementRows = []; const pages = []; const elements = [];
  for (const l of data) {
    l.pages.forEach((p, n) => {
      const pageId = `${l.id}_${n}`;
      pages.push({ id: pageId, lesson: l, ...p });
      p.elements.forEach((e, k) => {
        const id = `${pageId}_${k}`;
        elements.push({ id, page: pageId, lesson: l, pinyin: pinyinLine(e.name), ...e });
        elementRows.push([id, checkText(id, e.name), `（${pinyinLine(e.name)}）`, checkText(id, e.des)]);
      });
    });
    const f = (key, fn) => l.pages.map((p) => checkText(`${l.id} ${key}`, fn(p))).join('@');
    classRows.push([l.id, l.zh, l.en, f('buttons', (p) => p.button), f('names', (p) => p.name), f('pinyin', (p) => pinyinLine(p.name)), f('descriptions', (p) => p.des)]);
  }
  return { classRows, elementRows, pages, elements };
}

// Catalogue rows in file order: [key, display text, content ids joined by "&"] (two fields for
// entries that open nothing).
function catalogueRows(name, books, contentIds) {
  const rows = [['id', 'title', 'content']];
  const ref = (where, ids) => {
    for (const id of ids.split('&')) if (!contentIds.has(id)) throw new Error(`catalogue ${name} ${where}: no content page ${id}`);
    return ids;
  };
  if (name === 'Main') {
    for (const h of books) {
      rows.push([h.key, h.title]);
      for (const [key, title, ids] of h.items) rows.push([key, title, ref(key, ids)]);
    }
    return rows;
  }
  for (const b of books) {
    rows.push([b.key, b.title]);
    for (const [n, title, sections] of b.chapters) {
      if (!(n >= 0 && n <= 12)) throw new Error(`catalogue ${name}: chapter ${n} out of 0 to 12`);
      const ck = `${b.key}_${n}`;
      rows.push([ck, title]);
      sections.forEach(([stitle, ids, titles], i) => {
        const sk = `${ck}_${i + 1}`;
        if (i + 1 > 12) throw new Error(`catalogue ${name} ${ck}: more than 12 sections`);
        if (titles && titles.length) {
          rows.push([sk, stitle]);
          for (const [t, ttitle, tids] of titles) rows.push([`${sk}_${t}`, ttitle, ref(`${sk}_${t}`, tids)]);
        } else rows.push([sk, stitle, ref(sk, ids)]);
      });
    }
  }
  return rows;
}

function build(out, say) {
  const A = (n) => path.join(out, 'assets', n);
  const L = lessons();
  writeCsv(A('Text_PSS_ClassData.csv'), L.classRows,
    ['Science lessons: id, Chinese title, English title, element buttons, page names, page pinyin, page descriptions; one entry a page, separated by @.',
      'Page id = lesson id + _ + page number; element id = page id + _ + element index (Text_PSS_ClassElementData.csv).']);
  writeCsv(A('Text_PSS_ClassElementData.csv'), L.elementRows, ['Labelled lesson elements: element id, name, pinyin (shown right after the name), description.']);
  for (const p of L.pages) say('PrimarySchoolScience', 'CN', p.id, `${p.name}。${p.des}`, `AudioClip_PrimarySchoolScience/${p.id}`);
  for (const e of L.elements) say('PrimarySchoolScience', 'CN', e.id, `${e.name}。${e.des}`, `AudioClip_PrimarySchoolScience/${e.id}`);

  const geo = src.data('geography.json');
  const ids = new Set(geo.content.map((c) => c.id));
  writeCsv(A('Data_SG_Content_CN.csv'), geo.content.map((c) => [c.id, checkText(c.id, c.title), checkText(c.id, c.text)]),
    ['Geography content pages: content id, title, body text (backslash-n for a line break).']);
  for (const c of geo.content) say('SGDub', 'CN', c.id, `${c.title}。${c.text.replace(/\n/g, '')}`, `SGDub/${c.id}`);
  const catalogues = {};
  CATALOGUES.forEach((name, i) => {
    const rows = catalogueRows(name, geo.catalogues[name], ids);
    catalogues[`catalogue${name}Entries`] = rows.length - 1;
    writeCsv(A(`Data_SG_Catalogue_${name}_CN.csv`), rows, [name === 'Main'
      ? 'Thematic geography catalogue: key (heading, or heading_n for an item), title, content ids separated by &.'
      : `${EDITION_LABELS[i]} geography catalogue: key (book, book_chapter, book_chapter_section, book_chapter_section_title), title, content ids separated by & (entries that open a page).`]);
  });
  return {
    lessonPages: L.pages.map((p) => ({ id: p.id, name: p.name, lesson: p.lesson.zh })),
    lessonElements: L.elements.map((e) => ({ id: e.id, name: e.name, pinyin: e.pinyin, pic: e.pic, lesson: e.lesson.zh })),
    content: geo.content.map((c) => ({ id: c.id, title: c.title, pic: c.pic })),
    counts: { lessons: L.classRows.length, lessonPages: L.pages.length, lessonElements: L.elements.length, contentPages: geo.content.length, ...catalogues },
  };
}

module.exports = { build, lessons, catalogueRows, pinyinLine, CATALOGUES, EDITION_LABELS };
