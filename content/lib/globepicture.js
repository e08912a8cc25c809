'use strict';
// The globe picture: an equirectangular world (longitude -180..180 left to right, latitude 90..-90
// top to bottom) drawn from Natural Earth's boundaries, made to be printed on a ball and tracked on
// it. Every part of the ball carries text and corners: countries in a four-colour political map,
// waterlines round every coast and island, a graticule with its degrees written at the crossings,
// bilingual names of countries, capitals, oceans, seas and island groups, compass roses in the open
// oceans and a polar rose on each cap. Labels are widened by 1/cos(latitude), so on the ball they
// read at their true proportions.
const topojson = require('topojson-client');
const { xmlEscape, run } = require('./util');
const { FONT } = require('./raster');
const { SEAS, ISLANDS, OCEANS, ROSES, FEATURES, LEGEND } = require('./globenames');
const caps = require('./globecaps');

const W = 4096; const H = 2048;
const PX = W / 360; // pixels per degree
const PALETTE = ['#f6d38b', '#b9dc9c', '#f4a9a0', '#c6b6e6', '#9fd6cf', '#f3c1dc'];
const SEA = '#6fb1dd';

const xy = (lon, lat) => [(lon + 180) * PX, (90 - lat) * PX];
const stretch = (lat) => Math.min(8, 1 / Math.cos(Math.min(84, Math.abs(lat)) * Math.PI / 180));

// A label centred on (lon, lat), its lines [text, size, style] stacked downwards; widened for its
// latitude. Returns the SVG and its box in picture pixels.
function label(lon, lat, lines, fill, halo = '#ffffff') {
  const [x, y] = xy(lon, lat);
  const s = stretch(lat);
  const total = lines.reduce((a, [, size]) => a + size * 1.12, 0);
  let yy = -total / 2; let w = 0; let body = '';
  for (const [text, size, style = ''] of lines) {
    yy += size;
    const units = [...text].reduce((a, c) => a + (/[\u2e80-\u9fff\uff00-\uffef]/.test(c) ? 1 : 0.62), 0);
    const spacing = Number((style.match(/letter-spacing="([\d.]+)"/) || [0, 0])[1]);
    w = Math.max(w, units * size + spacing * [...text].length);
    body += `<text x="0" y="${yy.toFixed(1)}" font-size="${size}" ${style}>${xmlEscape(text)}</text>`;
    yy += size * 0.12;
  }
  const svg = `<g transform="translate(${x.toFixed(1)} ${y.toFixed(1)}) scale(${s.toFixed(3)} 1)" font-family="${FONT}" text-anchor="middle" fill="${fill}" stroke="${halo}" stroke-width="${(lines[0][1] / 7).toFixed(1)}" stroke-linejoin="round" paint-order="stroke">${body}</g>`;
  return { svg, box: [x - (w * s) / 2, y - total / 2, x + (w * s) / 2, y + total / 2] };
}

// The legend: what the marks and lines mean, in both languages, in a box in open water.
function legend(P) {
  const [cx, cy] = xy(...LEGEND); const w = 250; const h = 178; const x0 = cx - w / 2; const y0 = cy - h / 2;
  P.block([x0 - 4, y0 - 4, x0 + w + 4, y0 + h + 4]);
  const rows = [
    ['<rect x="-5" y="-5" width="10" height="10" fill="#c1121f" stroke="#fff" stroke-width="1.5"/>', '首都 Capital'],
    ['<circle r="5" fill="#7b2cbf" stroke="#fff" stroke-width="1.5"/>', '群岛 Island group'],
    ['<path d="M-16 0H16" stroke="#8a6f55" stroke-width="2" stroke-dasharray="5 2"/>', '国界 Border'],
    ['<path d="M-16 0H16" stroke="#d62828" stroke-width="3" stroke-dasharray="9 4"/>', '赤道 Equator'],
    ['<path d="M-16 0H16" stroke="#e07a1f" stroke-width="3" stroke-dasharray="7 4"/>', '回归线 Tropics'],
    ['<path d="M-16 0H16" stroke="#3a7ca5" stroke-width="3" stroke-dasharray="7 4"/>', '极圈 Polar circles'],
    ['<path d="M-16 0H16" stroke="#7b2cbf" stroke-width="3" stroke-dasharray="9 4"/>', '日期变更线 Date line'],
  ];
  let s = `<g transform="translate(${x0.toFixed(1)} ${y0.toFixed(1)})" font-family="${FONT}"><rect width="${w}" height="${h}" rx="10" fill="#f4f9fc" fill-opacity="0.92" stroke="#1d3f66" stroke-width="2"/>`;
  s += `<text x="${w / 2}" y="24" text-anchor="middle" font-size="17" font-weight="bold" fill="#1d3f66">图例 Legend</text>`;
  rows.forEach(([mark, text], i) => { s += `<g transform="translate(30 ${46 + i * 19})">${mark}</g><text x="58" y="${51 + i * 19}" font-size="14" fill="#222">${xmlEscape(text)}</text>`; });
  return s + '</g>';
}

// A label written along a meridian (reading upwards), centred on (lon, lat).
function vlabel(lon, lat, text, size, fill) {
  const [x, y] = xy(lon, lat); const s = stretch(lat);
  const len = [...text].reduce((a, c) => a + (/[\u2e80-\u9fff]/.test(c) ? 1 : 0.62), 0) * size;
  const svg = `<g transform="translate(${x.toFixed(1)} ${y.toFixed(1)}) scale(${s.toFixed(3)} 1) rotate(-90)" font-family="${FONT}" text-anchor="middle" fill="${fill}" stroke="#ffffff" stroke-width="2.5" stroke-linejoin="round" paint-order="stroke"><text y="${(size * 0.35).toFixed(1)}" font-size="${size}" font-weight="bold">${xmlEscape(text)}</text></g>`;
  return { svg, box: [x - size * 0.6 * s, y - len / 2, x + size * 0.6 * s, y + len / 2] };
}

// Keeps labels apart: a label is placed at the first of its positions whose box (with a margin)
// meets no placed box and stays inside the picture.
function placer() {
  const boxes = [];
  const free = (b, m) => b[0] >= 0 && b[2] <= W && b[1] >= 0 && b[3] <= H
    && boxes.every((o) => b[2] + m < o[0] || b[0] - m > o[2] || b[3] + m < o[1] || b[1] - m > o[3]);
  return {
    block(b) { boxes.push(b); },
    place(candidates, margin = 6) {
      for (const make of candidates) {
        const l = make();
        if (free(l.box, margin)) { boxes.push(l.box); return l.svg; }
      }
      return '';
    },
  };
}

// A compass rose drawn on the sphere: its points are laid out in an azimuthal frame at the centre,
// so it keeps its shape on the ball.
function rose(d3, path, lon, lat, radiusDeg, colour, seed) {
  const az = d3.geoAzimuthalEquidistant().rotate([-lon, -lat]).scale(180 / Math.PI).translate([0, 0]);
  const at = (r, a) => az.invert([r * Math.sin(a), -r * Math.cos(a)]);
  let s = '';
  // d3 reads a ring's winding as which side is inside: keep every piece the small side.
  const poly = (ring) => ({ type: 'Polygon', coordinates: [d3.geoArea({ type: 'Polygon', coordinates: [ring] }) > 2 * Math.PI ? ring.slice().reverse() : ring] });
  const ring = (r) => poly(Array.from({ length: 73 }, (_, i) => at(r, i * Math.PI / 36)));
  s += `<path d="${path(ring(radiusDeg))}" fill="#ffffff" fill-opacity="0.25" stroke="${colour}" stroke-width="2"/>`;
  s += `<path d="${path(ring(radiusDeg * 0.8))}" fill="none" stroke="${colour}" stroke-width="1.2" stroke-dasharray="4 3"/>`;
  for (let k = 0; k < 16; k++) {
    const a = (k * Math.PI) / 8 + seed * 0.05;
    const r = k % 4 === 0 ? radiusDeg : k % 2 === 0 ? radiusDeg * 0.66 : radiusDeg * 0.45;
    const wdt = radiusDeg * (k % 4 === 0 ? 0.14 : 0.09);
    const tip = at(r, a); const l = at(wdt, a - Math.PI / 2); const rr = at(wdt, a + Math.PI / 2); const c = at(0, 0);
    const dark = poly([c, tip, l, c]);
    const light = poly([c, rr, tip, c]);
    s += `<path d="${path(dark)}" fill="${colour}"/><path d="${path(light)}" fill="#ffffff" stroke="${colour}" stroke-width="1"/>`;
  }
  return s;
}

// Four colours (six where that is easier) for the countries, neighbours never alike.
function colours(world) {
  const geoms = world.topo.objects.countries.geometries;
  const nb = topojson.neighbors(geoms);
  const order = geoms.map((_, i) => i).sort((a, b) => nb[b].length - nb[a].length);
  const col = new Array(geoms.length).fill(-1);
  for (const i of order) {
    const used = new Set(nb[i].map((j) => col[j]));
    let c = (i * 7) % 4; for (let t = 0; t < PALETTE.length && used.has(c); t++) c = (c + 1) % PALETTE.length;
    col[i] = c;
  }
  return col;
}

// The caps' writing: their oceans, seas and islands, the longitudes round the rim, the degrees of
// latitude and the poles' names.
function capItems(inCap, capLat) {
  const items = { north: [], south: [] };
  const to = (lat) => items[lat > 0 ? 'north' : 'south'];
  const near = (lon, lat) => [[0, 0], [0, 1.2], [0, -1.2], [8, 0], [-8, 0], [0, 2.4], [16, 0], [-16, 0], [8, 1.2], [-8, 1.2], [8, -1.2], [-8, -1.2]]
    .map(([dl, dp]) => [lon + dl, lat + Math.sign(lat) * dp]).filter(([, l]) => Math.abs(l) >= capLat && Math.abs(l) < 89);
  for (const [lon, lat, zh, en, size] of OCEANS.filter(inCap)) to(lat).push({ at: near(lon, lat), lines: [[zh, size, 'font-weight="bold" letter-spacing="4"'], [en, size * 0.55, 'font-style="italic"']], fill: '#0d3b66', halo: '#cfe9f7' });
  to(-1).push({ at: [[0, -80]], lines: [['南极洲', 54, 'font-weight="bold" letter-spacing="10"'], ['ANTARCTICA', 26, 'letter-spacing="8"']], fill: '#35506b', halo: '#f4f8fb', force: true });
  for (const lon of [120, -120]) to(-1).push({ at: near(lon, -80), lines: [['南极洲 Antarctica', 26, 'font-weight="bold"']], fill: '#35506b', halo: '#f4f8fb' });
  for (const [lat, zh, en] of [[87, '北极点', 'North Pole'], [-87, '南极点', 'South Pole']]) {
    to(lat).push({ at: [[180, lat]], lines: [[zh, 20, 'font-weight="bold"'], [en, 14, 'font-weight="bold"']], fill: '#0d3b66', force: true });
  }
  for (const lat of [capLat - 0.8, -capLat + 0.8]) {
    for (let lon = -180; lon < 180; lon += 30) to(lat).push({ at: [[lon, lat]], lines: [[deg(lon, 'E', 'W'), 16, 'font-weight="bold"']], fill: '#123c63', force: true });
  }
  for (const [lon, lat, zh, en] of SEAS.filter(inCap)) to(lat).push({ at: near(lon, lat), lines: [[zh, 18, 'font-style="italic" font-weight="bold"'], [en, 12, 'font-style="italic"']], fill: '#0d3b66', halo: '#cfe9f7' });
  for (const [lon, lat, zh, en] of ISLANDS.filter(inCap)) to(lat).push({ at: near(lon, lat), lines: [[zh, 15, 'font-weight="bold"'], [en, 11]], fill: '#4a1f7a' });
  for (const lat of [80, -80, 85, -85, 75, -75]) {
    for (const lon of [-165, -75, 15, 105]) to(lat).push({ at: [[lon, lat], [lon + 4, lat], [lon - 4, lat]], lines: [[deg(lat, 'N', 'S'), 14, 'font-weight="bold"']], fill: '#123c63' });
  }
  return items;
}

const deg = (v, pos, neg) => `${Math.abs(v)}°${v === 0 ? '' : v > 0 ? pos : neg}`;

async function globePicture(maps, world, countries, sections) {
  const d3 = await maps.geo();
  const proj = d3.geoEquirectangular().scale(W / (2 * Math.PI)).translate([W / 2, H / 2]).precision(0.1);
  const path = d3.geoPath(proj);
  const P = placer();
  const out = [];
  // Names nearer a pole than this go on the caps.
  const capLat = 90 - caps.CAP + 2;
  const inCap = ([, lat]) => Math.abs(lat) >= capLat;
  const capRows = Math.ceil(caps.CAP * PX);
  P.block([0, 0, W, capRows]); P.block([0, H - capRows, W, H]);

  // Sea, darker towards the equator, and waterlines round the coasts.
  out.push(`<defs><linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#cfe9f7"/><stop offset="0.25" stop-color="#8cc6ea"/><stop offset="0.5" stop-color="${SEA}"/>
<stop offset="0.75" stop-color="#8cc6ea"/><stop offset="1" stop-color="#dceef8"/></linearGradient></defs>
<rect width="${W}" height="${H}" fill="url(#sea)"/>`);
  const landD = path(world.land);
  for (const [w, c, o] of [[46, '#ffffff', 0.16], [34, SEA, 0.18], [24, '#ffffff', 0.22], [14, SEA, 0.2], [7, '#ffffff', 0.35]]) {
    out.push(`<path d="${landD}" fill="none" stroke="${c}" stroke-opacity="${o}" stroke-width="${w}" stroke-linejoin="round"/>`);
  }

  // The graticule under the land: 10° lines, 30° lines stronger.
  const grat = (step) => d3.geoGraticule().step([step, step]).extentMajor([[-180, -90], [180, 90]]).extentMinor([[-180, -80.001], [180, 80.001]]);
  out.push(`<path d="${path(grat(10)())}" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="1.3"/>`);

  // Countries in their colours, then borders and coasts.
  const col = colours(world);
  const feats = topojson.feature(world.topo, world.topo.objects.countries).features;
  const byColour = PALETTE.map(() => []);
  // Taiwan takes China's colour.
  const china = feats.findIndex((f) => f.id === '156');
  feats.forEach((f, i) => byColour[f.id === '010' ? 0 : f.id === '158' && china >= 0 ? col[china] : col[i]].push(f));
  byColour.forEach((fs, c) => out.push(`<path d="${fs.map((f) => path(f)).join('')}" fill="${PALETTE[c]}"/>`));
  const ant = feats.find((f) => f.id === '010');
  if (ant) out.push(`<path d="${path(ant)}" fill="#f4f8fb"/>`);
  out.push(`<path d="${path(topojson.mesh(world.topo, world.topo.objects.countries, (a, b) => a !== b))}" fill="none" stroke="#8a6f55" stroke-width="1.3" stroke-dasharray="5 2"/>`);
  out.push(`<path d="${landD}" fill="none" stroke="#2d5d86" stroke-width="1.6"/>`);

  // Over the land: 30° lines, the equator, tropics and polar circles.
  out.push(`<path d="${path(grat(30)())}" fill="none" stroke="#1d3f66" stroke-opacity="0.7" stroke-width="2.4"/>`);
  const parallel = (lat) => ({ type: 'LineString', coordinates: Array.from({ length: 361 }, (_, i) => [i - 180, lat]) });
  const specials = [[0, '#d62828', '18 8', '赤道', 'Equator'], [23.44, '#e07a1f', '12 8', '北回归线', 'Tropic of Cancer'],
    [-23.44, '#e07a1f', '12 8', '南回归线', 'Tropic of Capricorn'], [66.56, '#3a7ca5', '12 8', '北极圈', 'Arctic Circle'],
    [-66.56, '#3a7ca5', '12 8', '南极圈', 'Antarctic Circle']];
  for (const [lat, c, dash] of specials) out.push(`<path d="${path(parallel(lat))}" fill="none" stroke="${c}" stroke-width="3.2" stroke-dasharray="${dash}"/>`);
  out.push(`<path d="${path({ type: 'LineString', coordinates: [[0, 90], [0, 0], [0, -90]] })}" fill="none" stroke="#d62828" stroke-width="3" stroke-dasharray="18 8"/>`);
  out.push(`<path d="${path({ type: 'LineString', coordinates: [[180, 90], [180, 0], [180, -90]] })}" fill="none" stroke="#7b2cbf" stroke-width="3" stroke-dasharray="18 8"/>`);

  // Compass roses in the open oceans and on the poles.
  ROSES.forEach(([lon, lat, r], i) => out.push(rose(d3, path, lon, lat, r, i % 2 ? '#14507a' : '#7a2e14', i)));
  out.push(rose(d3, path, 0, 90, 6, '#14507a', 0), rose(d3, path, 0, -90, 5, '#14507a', 3));
  for (const [lon, lat, r] of [...ROSES, [0, 90, 6], [0, -90, 5]]) {
    const [x0, y0] = xy(lon - r / Math.cos(lat * Math.PI / 180), lat + r); const [x1, y1] = xy(lon + r / Math.cos(lat * Math.PI / 180), lat - r);
    if (Math.abs(lat) < 80) P.block([x0, y0, x1, y1]);
  }

  out.push(legend(P));

  // Labels, most important first: oceans, polar names, continents, countries, seas, island groups,
  // capitals, then the degrees at the graticule's crossings where room is left.
  const labels = [];
  const add = (cands, margin) => { const l = P.place(cands, margin); labels.push(l); return l; };
  for (const [lon, lat, zh, en, size] of OCEANS.filter((o) => !inCap(o))) {
    add([() => label(lon, lat, [[zh, size, 'font-weight="bold" letter-spacing="6"'], [en, size * 0.55, 'font-style="italic" letter-spacing="3"']], '#0d3b66', '#cfe9f7')]);
  }
  for (const [lat, c, , zh, en] of specials) {
    for (const lon of lat === 0 ? [-172, -100, -25, 52, 128] : lat > 0 ? [-45, 160] : [-135, 40]) {
      add([0, 2, -2, 4, -4].map((d) => () => label(lon + d * 3, lat + 1.4, [[`${zh} ${en}`, 22, 'font-weight="bold"']], c)), 2);
    }
  }
  // The largest countries before the continents' names, which then make way; the rest after.
  const sorted = countries.slice().sort((a, b) => b.area - a.area);
  const country = (c) => {
    const size = Math.max(15, Math.min(40, 6 * Math.log10(c.area) - 8));
    const offs = [[0, 0], [0, -1.4], [0, 1.4], [2, 0], [-2, 0], [0, -2.8], [0, 2.8]];
    add(offs.map(([dl, dp]) => () => label(c.lon + dl, c.lat + dp, [[c.zh, size, 'font-weight="bold"'], [c.en, size * 0.62]], '#2b2118')), 3);
  };
  sorted.filter((c) => c.area >= 1.5e6).forEach(country);
  for (const s of sections.filter((x) => x.kind === 'continent' && x.id !== 'antarctica')) {
    add([[0, 0], [0, 6], [0, -6], [8, 0], [-8, 0], [0, 10], [0, -10], [12, 0], [-12, 0]].map(([dl, dp]) => () => label(s.lon + dl, s.lat + dp, [[s.zh, 54, 'font-weight="bold" letter-spacing="14" fill-opacity="0.55"'], [s.en.toUpperCase(), 26, 'letter-spacing="10" fill-opacity="0.6"']], '#5a3b1a', 'none')));
  }
  sorted.filter((c) => c.area < 1.5e6 && c.area >= 9000).forEach(country);
  for (const [lon, lat, zh, en] of SEAS.filter((o) => !inCap(o))) add([0, 1.5, -1.5, 3, -3].map((d) => () => label(lon, lat + d, [[zh, 22, 'font-style="italic" font-weight="bold"'], [en, 14, 'font-style="italic"']], '#0d3b66', '#cfe9f7')), 3);
  const dots = [];
  for (const [lon, lat] of ISLANDS.filter(inCap)) dots.push(`<circle cx="${xy(lon, lat)[0].toFixed(1)}" cy="${xy(lon, lat)[1].toFixed(1)}" r="4" fill="#7b2cbf" stroke="#fff" stroke-width="1.5"/>`);
  for (const [lon, lat, zh, en] of ISLANDS.filter((o) => !inCap(o))) {
    const [x, y] = xy(lon, lat);
    P.block([x - 5, y - 5, x + 5, y + 5]);
    if (add([[0, -1.8], [0, 1.8], [3.5, 0], [-3.5, 0], [0, -3.2], [0, 3.2]].map(([dl, dp]) => () => label(lon + dl, lat + dp, [[zh, 18, 'font-weight="bold"'], [en, 13]], '#4a1f7a')), 2)) {
      dots.push(`<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="4" fill="#7b2cbf" stroke="#fff" stroke-width="1.5"/>`);
    }
  }
  for (const [lon, lat, zh, en] of FEATURES) {
    add([[0, 0], [0, 1.6], [0, -1.6], [4, 0], [-4, 0]].map(([dl, dp]) => () => label(lon + dl, lat + dp, [[zh, 17, 'font-style="italic" font-weight="bold" letter-spacing="2"'], [en, 12, 'font-style="italic" letter-spacing="1"']], '#2c5d80', '#d4ebf8')), 3);
  }
  // The date line and the prime meridian named along their lines.
  for (const [lon, lats, text, fill] of [[180, [-42, 8, 44], '国际日期变更线 International Date Line', '#7b2cbf'], [0, [-48, 12, 56], '本初子午线 Prime Meridian', '#d62828']]) {
    for (const lat of lats) {
      for (const side of lon === 180 ? [-1, 1] : [1]) {
        add([0, 4, -4].map((d) => () => vlabel(lon + side * 1.6 / Math.cos(lat * Math.PI / 180), lat + d, text, 15, fill)), 2);
      }
    }
  }
  for (const c of sorted) {
    if (c.capitalLat === undefined || c.area < 100000) continue;
    const [x, y] = xy(c.capitalLon, c.capitalLat);
    const l = P.place([[0.9, 1], [-0.9, 1], [0.9, -1], [-0.9, -1]].map(([sx, sy]) => () => {
      const t = `${c.capitalZh || ''} ${c.capitalEn}`.trim();
      const s = stretch(c.capitalLat); const w = [...t].reduce((a, ch) => a + (/[\u2e80-\u9fff]/.test(ch) ? 13 : 7.5), 0) * s;
      const bx = sx > 0 ? x + 7 : x - 7 - w; const by = sy > 0 ? y + 3 : y - 17;
      return { svg: `<g transform="translate(${(sx > 0 ? bx : bx + w).toFixed(1)} ${(by + 13).toFixed(1)}) scale(${s.toFixed(3)} 1)"><text font-family="${FONT}" font-size="13" text-anchor="${sx > 0 ? 'start' : 'end'}" fill="#6b1010" stroke="#fff" stroke-width="2.5" paint-order="stroke">${xmlEscape(t)}</text></g>`, box: [bx, by, bx + w, by + 16] };
    }), 1);
    if (l) { labels.push(l); dots.push(`<rect x="${(x - 3.5).toFixed(1)}" y="${(y - 3.5).toFixed(1)}" width="7" height="7" fill="#c1121f" stroke="#fff" stroke-width="1.5"/>`); }
  }
  for (let lat = -70; lat <= 70; lat += 10) {
    for (let lon = -180; lon < 180; lon += (Math.abs(lat) > 60 ? 30 : 10)) {
      const major = lat % 30 === 0 && lon % 30 === 0;
      if (!major && lon % 30 !== 0 && lat !== 0) continue;
      const text = lat === 0 ? deg(lon, 'E', 'W') : lon % 30 === 0 && !major ? deg(lat, 'N', 'S') : `${deg(lat, 'N', 'S')} ${deg(lon, 'E', 'W')}`;
      add([() => label(lon + (text.length * 0.45 + 0.6) / Math.cos(lat * Math.PI / 180) * 0.5 * 1.1, lat + 0.75, [[text, 15, 'font-weight="bold"']], '#123c63', '#e8f4fb')], 1);
    }
  }
  // The polar rings: longitudes round each cap.
  const capImages = await caps.capImages(d3, capItems(inCap, capLat), W, H);

  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">
${out.join('\n')}
${dots.join('')}
${labels.join('\n')}
${capImages.map((c) => `<image x="0" y="${c.y}" width="${W}" height="${c.rows}" preserveAspectRatio="none" xlink:href="${c.href}"/>`).join('\n')}
</svg>`;
}

// The picture as a JPEG (about 4 MB: the tracker wants its fine print).
async function write(out, maps, world, countries, sections) {
  const png = await run('rsvg-convert', ['-f', 'png', '-b', 'white'], { input: await globePicture(maps, world, countries, sections) });
  await run('convert', ['png:-', '-strip', '-quality', '92', '-sampling-factor', '4:4:4', 'jpg:' + out], { input: png });
}

module.exports = { globePicture, write, W, H };
