'use strict';
// Pictures of the universities, animals, plants, the ocean, buildings and dinosaurs: a friendly drawing
// of each item in its setting, with its names on a band below (1024 x 640, as the image-text view shows
// them). Every drawing is made of simple SVG shapes; an item without a drawing of its own would fail
// the build rather than get an empty card.
const path = require('path');
const { pool, xmlEscape, mkdirp } = require('./util');
const { svgToJpg, FONT } = require('./raster');
const parts = require('./categoryparts');

const W = 1024; const H = 640; const BAND = 112;
const T = (x, y, size, text, extra = '') => `<text x="${x}" y="${y}" font-family="${FONT}" font-size="${size}" ${extra}>${xmlEscape(text)}</text>`;

// The name band: the Chinese name large, the English name below it, the category at the right.
function band(item, label) {
  return `<rect x="0" y="${H - BAND}" width="${W}" height="${BAND}" fill="#16324f" fill-opacity="0.88"/>
${T(36, H - 56, 46, item.zh, 'fill="#fff" font-weight="bold"')}${T(36, H - 18, 28, item.en, 'fill="#d8e4f0"')}
${T(W - 30, H - 22, 24, label, 'fill="#b9cde0" text-anchor="end"')}`;
}

function picture(category, item) {
  const draw = parts.DRAWINGS[category] && parts.DRAWINGS[category][item.id];
  if (!draw) throw new Error(`categorypics: no drawing for ${category}/${item.id}`);
  const { scene, label } = parts.SCENES[category];
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">
${parts.DEFS}${scene(item)}${draw(item)}${band(item, label)}</svg>`;
}

// Writes Texture_<category>/<id>.jpg for every item of the categories given as [category, items].
async function categoryPictures(outOf, categories, jobs) {
  const work = categories.flatMap(([category, items]) => items.map((item) => ({ category, item })));
  for (const [category] of categories) mkdirp(outOf(category));
  await pool('category pictures', work, jobs, ({ category, item }) =>
    svgToJpg(picture(category, item), path.join(outOf(category), item.id + '.jpg')));
  return work.length;
}

module.exports = { categoryPictures, picture, W, H };
