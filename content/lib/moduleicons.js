'use strict';
// The entry screen's four module icons, drawn as white line art on a transparent ground, 256 x 256:
// the AR globe on its stand, the solar system of the science lessons, the open geography book and the
// jigsaw piece of the map puzzle. Written as resources Icons/<Name>.png.
const path = require('path');
const { svgToPng } = require('./raster');

const S = 'stroke="#fff" stroke-linecap="round" stroke-linejoin="round"';
const W = `${S} fill="none"`;

const ICONS = {
  ModuleGlobe: `<circle cx="128" cy="112" r="74" fill="#fff" fill-opacity="0.18" ${S} stroke-width="10"/>
    <ellipse cx="128" cy="112" rx="30" ry="74" ${W} stroke-width="7"/>
    <path d="M58 86 H198 M58 138 H198" ${W} stroke-width="7"/>
    <path d="M44 112 A84 84 0 0 0 212 112" ${W} stroke-width="9"/>
    <path d="M128 196 V222 M92 226 H164" ${W} stroke-width="10"/>`,
  ModuleScience: `<circle cx="128" cy="128" r="40" fill="#fff" fill-opacity="0.9"/>
    <ellipse cx="128" cy="128" rx="100" ry="38" ${W} stroke-width="8" transform="rotate(-24 128 128)"/>
    <circle cx="214" cy="92" r="14" fill="#fff"/>
    <path d="M52 44 l6 14 14 6 -14 6 -6 14 -6 -14 -14 -6 14 -6z" fill="#fff"/>
    <circle cx="66" cy="196" r="9" fill="#fff" fill-opacity="0.8"/>`,
  ModuleGeography: `<path d="M128 70 C100 52 64 48 30 56 V200 C64 192 100 196 128 214 C156 196 192 192 226 200 V56 C192 48 156 52 128 70 Z"
      fill="#fff" fill-opacity="0.18" ${S} stroke-width="9"/>
    <path d="M128 70 V214" ${W} stroke-width="8"/>
    <path d="M52 96 C70 90 88 92 104 100 M52 130 C70 124 88 126 104 134 M52 164 C70 158 88 160 104 168" ${W} stroke-width="6"/>
    <path d="M152 110 l14 -18 16 10 18 -14 6 40 -20 22 -26 -6 z" fill="#fff" fill-opacity="0.85"/>`,
  ModuleMap: `<path d="M60 72 H104 C96 52 104 36 124 36 C144 36 152 52 144 72 H188 V116 C208 108 224 116 224 136
      C224 156 208 164 188 156 V200 H144 C152 220 144 236 124 236 C104 236 96 220 104 200 H60 V156
      C40 164 28 154 28 136 C28 118 40 108 60 116 Z" fill="#fff" fill-opacity="0.18" ${S} stroke-width="9"/>
    <path d="M84 104 l18 -10 20 12 22 -8 14 20 -8 24 -24 10 -22 -8 -18 -18 z" fill="#fff" fill-opacity="0.85"/>`,
};

async function moduleIcons(outDir) {
  for (const [name, body] of Object.entries(ICONS))
    await svgToPng(`<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">${body}</svg>`,
      path.join(outDir, `${name}.png`));
  return Object.keys(ICONS);
}

module.exports = { moduleIcons, ICON_NAMES: Object.keys(ICONS) };
