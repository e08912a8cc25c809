'use strict';
// The globe texture and the printable image targets (globe print, logo card, textbook page):
// PNG and PDF at their physical size, the target pictures and their dataset files.
const fs = require('fs');
const path = require('path');
const { writeFileIfChanged, xmlEscape, run, mkdirp } = require('./util');
const { svgToPng, svgToPdf, FONT } = require('./raster');
const { rng } = require('./pictures');

const T = (x, y, size, text, extra = '') => `<text x="${x}" y="${y}" font-family="${FONT}" font-size="${size}" ${extra}>${xmlEscape(text)}</text>`;
const CONT_COLOURS = { asia: '#f2c14e', europe: '#9bc1bc', africa: '#f78154', northamerica: '#b4d17a', southamerica: '#e49ab8', oceania: '#c7a6e0', antarctica: '#eef3f7' };

function border(W, H, m, seed) {
  const r = rng(seed); let s = `<rect x="${m / 2}" y="${m / 2}" width="${W - m}" height="${H - m}" fill="none" stroke="#1d3557" stroke-width="${m / 3}"/>`;
  for (let x = m; x < W - m; x += m * 0.9) s += `<path d="M${x} ${m * 0.25} l${m * 0.45} ${m * 0.5} l${m * 0.45} ${-m * 0.5}" fill="none" stroke="#e63946" stroke-width="${m / 10}"/><path d="M${x} ${H - m * 0.25} l${m * 0.45} ${-m * 0.5} l${m * 0.45} ${m * 0.5}" fill="none" stroke="#457b9d" stroke-width="${m / 10}"/>`;
  for (let y = m; y < H - m; y += m * 0.9) s += `<circle cx="${m * 0.5}" cy="${y + m * 0.45}" r="${m * (0.12 + r() * 0.12)}" fill="#e63946"/><circle cx="${W - m * 0.5}" cy="${y + m * 0.45}" r="${m * (0.12 + r() * 0.12)}" fill="#457b9d"/>`;
  return s;
}

async function globePrint(maps, world, sections, widthMm) {
  const d3 = await maps.geo();
  const W = 3000; const H = 1500; const m = 70;
  const proj = d3.geoEquirectangular().fitExtent([[m * 1.4, m * 1.4], [W - m * 1.4, H - m * 1.4]], { type: 'Sphere' });
  const p = d3.geoPath(proj);
  const conts = maps.continentFeatures(world);
  let land = '';
  for (const [k, f] of Object.entries(conts)) land += `<path d="${p(f)}" fill="${CONT_COLOURS[k]}" stroke="#5b5b5b" stroke-width="1.2"/>`;
  const borders = `<path d="${p(require('topojson-client').mesh(world.topo, world.topo.objects.countries, (a, b) => a !== b))}" fill="none" stroke="#6d6d6d" stroke-width="0.8"/>`;
  const labels = sections.map((s) => {
    const [x, y] = proj([s.lon, Math.max(-70, Math.min(80, s.lat))]);
    const ocean = s.kind === 'ocean';
    return T(x, y, ocean ? 46 : 40, s.zh, `text-anchor="middle" fill="${ocean ? '#0b4f8a' : '#3b2200'}" font-weight="bold"`) + T(x, y + 40, 28, s.en, `text-anchor="middle" fill="${ocean ? '#0b4f8a' : '#3b2200'}"`);
  }).join('');
  const sizeText = `打印宽度 ${widthMm / 10} 厘米 · Print width ${widthMm / 10} cm (100%, no scaling)`;
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${widthMm}mm" height="${widthMm / 2}mm" viewBox="0 0 ${W} ${H}">
<rect width="${W}" height="${H}" fill="#fffaf0"/><path d="${p({ type: 'Sphere' })}" fill="#a9d6f5"/>
<path d="${p(d3.geoGraticule10())}" fill="none" stroke="#ffffff" stroke-width="1.5"/>${land}${borders}
<path d="${p({ type: 'LineString', coordinates: [[-180, 0], [-90, 0], [0, 0], [90, 0], [180, 0]] })}" stroke="#d62828" stroke-width="2.5" fill="none" stroke-dasharray="14 8"/>
${labels}${border(W, H, m, 5)}
${T(W / 2, m * 1.25, 44, '世界地图 · World Map', 'text-anchor="middle" fill="#1d3557" font-weight="bold"')}
${T(W - m * 1.5, H - m * 0.95, 26, sizeText, 'text-anchor="end" fill="#1d3557"')}</svg>`;
  return svg;
}

function logoCard(widthMm) {
  const W = 1800; const H = 1080; const r = rng(42); let stars = '';
  for (let i = 0; i < 260; i++) stars += `<circle cx="${(r() * W).toFixed(0)}" cy="${(r() * H).toFixed(0)}" r="${(1 + r() * 4).toFixed(1)}" fill="#fff"/>`;
  let lines = ''; let prev = null;
  for (let i = 0; i < 18; i++) { const pt = [120 + r() * 500, 120 + r() * 840]; if (prev && i % 4) lines += `<line x1="${prev[0]}" y1="${prev[1]}" x2="${pt[0]}" y2="${pt[1]}" stroke="#9ecbff" stroke-width="4"/>`; lines += `<circle cx="${pt[0]}" cy="${pt[1]}" r="9" fill="#ffe08a"/>`; prev = pt; }
  let globe = '<circle cx="1250" cy="540" r="380" fill="#2a7de1" stroke="#fff" stroke-width="14"/>';
  for (let k = -2; k <= 2; k++) globe += `<ellipse cx="1250" cy="540" rx="${Math.abs(k) * 95 || 6}" ry="380" fill="none" stroke="#fff" stroke-width="6"/>` + `<line x1="${1250 - Math.sqrt(380 ** 2 - (k * 130) ** 2)}" y1="${540 + k * 130}" x2="${1250 + Math.sqrt(380 ** 2 - (k * 130) ** 2)}" y2="${540 + k * 130}" stroke="#fff" stroke-width="6"/>`;
  globe += '<path d="M1080 360 q60 -60 140 -20 q40 60 -30 110 q-60 40 -40 110 q-90 -30 -70 -200Z M1330 470 q80 -10 120 60 q-20 120 -110 150 q-40 -100 -10 -210Z" fill="#7ed957"/>';
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${widthMm}mm" height="${(widthMm * 0.6).toFixed(1)}mm" viewBox="0 0 ${W} ${H}">
<defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#0b1d51"/><stop offset="1" stop-color="#3a0ca3"/></linearGradient></defs>
<rect width="${W}" height="${H}" rx="60" fill="url(#bg)"/>${stars}${lines}${globe}
${T(120, 1000, 110, '地球仪', 'fill="#fff" font-weight="bold"')}${T(560, 1000, 70, 'GLOBE', 'fill="#ffd166" font-weight="bold"')}
${T(W - 60, 70, 34, `${widthMm / 10} cm`, 'fill="#fff" text-anchor="end"')}</svg>`;
  return svg;
}

function textbookPage(layout, outlines, widthMm) {
  const W = 2100; const H = 2970;
  const china = layout.MapChina;
  const scale = 1500 / china.width;
  const para = [
    '中国位于亚洲东部、太平洋西岸，陆地面积约960万平方千米。',
    '中国有34个省级行政区，包括23个省、5个自治区、4个直辖市和2个特别行政区。',
    '地势西高东低，呈三级阶梯状分布，长江和黄河自西向东流入大海。',
    'China lies in the east of Asia on the west coast of the Pacific Ocean.',
    'It has 34 provincial-level regions. The land is high in the west and low in the east.',
  ];
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${widthMm}mm" height="${(widthMm * 297 / 210).toFixed(1)}mm" viewBox="0 0 ${W} ${H}">
<rect width="${W}" height="${H}" fill="#fffdf7"/><rect x="0" y="0" width="${W}" height="230" fill="#2a9d8f"/>
${T(120, 150, 90, '第一章  中国的疆域与行政区划', 'fill="#fff" font-weight="bold"')}
${T(120, 330, 60, '1.1  辽阔的疆域 · A Vast Territory', 'fill="#264653" font-weight="bold"')}
<g transform="translate(300 420) scale(${scale})"><image width="${china.width}" height="${china.height}" xlink:href="${outlines}"/></g>
<rect x="300" y="420" width="1500" height="${china.height * scale}" fill="none" stroke="#264653" stroke-width="6"/>
${T(1050, 420 + china.height * scale + 80, 44, '图1-1  中国省级行政区 · Fig. 1-1 Provincial-level regions of China', 'fill="#264653" text-anchor="middle"')}
${para.map((l, i) => T(140, 420 + china.height * scale + 220 + i * 90, i < 3 ? 50 : 44, l, 'fill="#222"')).join('')}
<rect x="60" y="60" width="${W - 120}" height="${H - 120}" fill="none" stroke="#e9c46a" stroke-width="10"/>
${T(W / 2, H - 110, 40, `扫描此页 · Scan this page — 打印宽度 ${widthMm / 10} 厘米 / print width ${widthMm / 10} cm`, 'fill="#6c757d" text-anchor="middle"')}
${T(W - 140, H - 180, 60, '12', 'fill="#2a9d8f" text-anchor="end" font-weight="bold"')}</svg>`;
  return svg;
}

// targets: [{name, svg, widthMm}]; writes print/NAME.png and .pdf and ARDatasets/NAME.jpg and .xml.
async function writeTargets(printDir, datasetDir, targets) {
  mkdirp(printDir); mkdirp(datasetDir);
  for (const t of targets) {
    const pxW = t.pixels;
    await svgToPng(t.svg, path.join(printDir, t.name + '.png'), pxW);
    await svgToPdf(t.svg, path.join(printDir, t.name + '.pdf'));
    await run('convert', [path.join(printDir, t.name + '.png'), '-background', 'white', '-flatten', '-resize', '1600x1600>', '-quality', '92', path.join(datasetDir, t.name + '.jpg')]);
    writeFileIfChanged(path.join(datasetDir, t.name + '.xml'),
      `<Dataset><ImageTarget name="${t.name}" image="${t.name}.jpg" width="${(t.widthMm / 1000).toFixed(3).replace(/0+$/, '').replace(/\.$/, '')}"/></Dataset>\n`);
  }
}

// The globe picture as a sphere target, one dataset per ball diameter (in millimetres), and as the
// flat picture to print onto a ball.
function writeGlobeTargets(printDir, datasetDir, picture, diametersMm) {
  fs.copyFileSync(picture, path.join(datasetDir, 'GlobeSphere.jpg'));
  fs.copyFileSync(picture, path.join(printDir, 'GlobeSphere.jpg'));
  for (const d of diametersMm) {
    writeFileIfChanged(path.join(datasetDir, `GlobeSphere${d / 10}.xml`),
      `<Dataset><GlobeTarget name="Globe" image="GlobeSphere.jpg" diameter="${(d / 1000).toFixed(2)}"/></Dataset>\n`);
  }
}

module.exports = { globePrint, logoCard, textbookPage, writeTargets, writeGlobeTargets };
