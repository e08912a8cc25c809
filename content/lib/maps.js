'use strict';
// Maps drawn from the boundary sources: country area maps, world-section maps, the map-puzzle
// pieces and the world map of the globe print. Boundaries come from the sources named in
// pack.config.json ("boundaries"): Natural Earth (world-atlas) for countries, GMT's DCW for
// China's provincial-level regions.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const topojson = require('topojson-client');
const { writeFileIfChanged, xmlEscape, pool } = require('./util');
const { svgToPng, FONT } = require('./raster');

let d3;
async function geo() { if (!d3) d3 = await import('d3-geo'); return d3; }

function loadWorld(config) {
  const file = (res) => require.resolve(`world-atlas/countries-${res}.json`);
  const topo = JSON.parse(fs.readFileSync(file(config.boundaries.countriesResolution), 'utf8'));
  const fine = JSON.parse(fs.readFileSync(file('10m'), 'utf8'));
  const land = topojson.feature(topo, topo.objects.land);
  const countries = topojson.feature(topo, topo.objects.countries).features;
  const fineCountries = topojson.feature(fine, fine.objects.countries).features;
  return { topo, fine, land, countries, fineCountries };
}

// Continent of every boundary feature: by ISO numeric code through world-countries, else by place.
function continentIndex(world) {
  const { continentOf } = require('./sources');
  const byNum = new Map(require('world-countries').map((c) => [c.ccn3, continentOf(c)]));
  byNum.set('158', 'asia'); // Taiwan
  return (f) => {
    if (byNum.has(f.id)) return byNum.get(f.id);
    const [lon, lat] = d3.geoCentroid(f);
    if (lat < -60) return 'antarctica';
    if (lon > -30 && lon < 60 && lat > 36) return lon < 40 ? 'europe' : 'asia';
    if (lon > -20 && lon < 52 && lat < 37) return 'africa';
    return lon < -30 ? (lat < 12 ? 'southamerica' : 'northamerica') : lat < -10 ? 'oceania' : 'asia';
  };
}

// China's provincial-level regions from DCW, via GMT: code -> GeoJSON MultiPolygon.
function loadChina(config, codes) {
  const out = new Map();
  for (const code of codes) {
    const txt = execFileSync('gmt', ['coast', `-E${config.boundaries.chinaRegionsPrefix}${code}`, '-M'], { encoding: 'utf8', maxBuffer: 1 << 28, cwd: require('os').tmpdir() });
    const rings = []; let cur = null;
    for (const line of txt.split('\n')) {
      if (line.startsWith('>')) { cur = []; rings.push(cur); continue; }
      const p = line.trim().split(/\s+/);
      if (p.length >= 2 && cur) cur.push([Number(p[0]), Number(p[1])]);
    }
    // DCW rings run clockwise in lon/lat; d3 wants exterior rings clockwise too (spherical), keep.
    // d3 reads a ring's winding as which side is inside: turn rings that would cover the globe.
    const polys = rings.filter((r) => r.length > 3).map((r) => {
      const poly = { type: 'Polygon', coordinates: [r] };
      return d3.geoArea(poly) > 2 * Math.PI ? [r.slice().reverse()] : [r];
    });
    out.set(code, { type: 'Feature', id: code, geometry: { type: 'MultiPolygon', coordinates: polys } });
  }
  return out;
}

// Path data of features in a projection, with points closer than `tol` pixels dropped.
function pathOf(d3g, projection, feature, tol = 0.6) {
  let last = null; const parts = [];
  const stream = projection.stream({
    point(x, y) { if (!last || Math.abs(x - last[0]) + Math.abs(y - last[1]) > tol || this.first) { parts.push((this.first ? 'M' : 'L') + x.toFixed(1) + ' ' + y.toFixed(1)); last = [x, y]; this.first = false; } },
    lineStart() { this.first = true; }, lineEnd() { }, polygonStart() { }, polygonEnd() { parts.push('Z'); }, sphere() { },
  });
  d3g.geoStream(feature, stream);
  return parts.join('');
}

function sphereSvg(d3g, projection) { return d3g.geoPath(projection)({ type: 'Sphere' }); }

// A regional map centred on `focus` with the focus feature highlighted (orthographic).
function areaMapSvg(d3g, world, focus, size, opts = {}) {
  const [lon, lat] = d3g.geoCentroid(focus);
  const projection = d3g.geoOrthographic().rotate([-lon, -lat]).clipAngle(90).precision(0.3);
  const pad = size * 0.12;
  projection.fitExtent([[pad, pad], [size - pad, size - pad]], focus);
  const minR = opts.minScale || size * 0.9; const maxR = size * 9;
  projection.scale(Math.max(Math.min(projection.scale(), maxR), Math.min(minR, maxR))).translate([size / 2, size / 2]);
  if (opts.global) projection.scale(size * 0.46);
  const path = d3g.geoPath(projection);
  const grat = path(d3g.geoGraticule10());
  const others = world.countries.map((f) => pathOf(d3g, projection, f)).join('');
  const target = pathOf(d3g, projection, focus, 0.3);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">
<defs><radialGradient id="sea" cx="40%" cy="35%" r="70%"><stop offset="0" stop-color="#bfe3f7"/><stop offset="1" stop-color="#6fb3de"/></radialGradient></defs>
<path d="${sphereSvg(d3g, projection)}" fill="url(#sea)"/>
<path d="${grat}" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="0.8"/>
<path d="${others}" fill="#f3ead2" stroke="#a89f88" stroke-width="0.7" fill-rule="evenodd"/>
<path d="${target}" fill="${opts.colour || '#e4572e'}" stroke="#8c2a12" stroke-width="1.2" fill-rule="evenodd"/>
${opts.label ? `<text x="${size / 2}" y="${size - 18}" text-anchor="middle" font-family="${FONT}" font-size="${size / 16}" fill="#123" stroke="#fff" stroke-width="4" paint-order="stroke">${xmlEscape(opts.label)}</text>` : ''}
<path d="${sphereSvg(d3g, projection)}" fill="none" stroke="#2b5d7d" stroke-width="2"/>
</svg>`;
}

async function countryMaps(out, world, countries, jobs) {
  const d3g = await geo();
  const byId = new Map(world.countries.map((f) => [f.id, f]));
  const fineById = new Map(world.fineCountries.map((f) => [f.id, f]));
  await pool('country maps', countries, jobs, async (c) => {
    let f = byId.get(c.ccn3) || fineById.get(c.ccn3);
    if (!f) throw new Error('no boundary for ' + c.en);
    if (c.cca2 === 'CN') f = { type: 'FeatureCollection', features: [f, byId.get('158') || fineById.get('158')].filter(Boolean) };
    await svgToPng(areaMapSvg(d3g, world, f, 512, { minScale: c.area > 2e6 ? 0 : 700 }), path.join(out, `${c.id}.png`), undefined, undefined, 256);
  });
}

function continentFeatures(world) {
  const idx = continentIndex(world);
  const groups = {};
  for (const g of world.topo.objects.countries.geometries) {
    const f = world.countries.find((x) => x.id === g.id && x.properties.name === g.properties.name) || { id: g.id, type: 'Feature', geometry: null };
    const k = f.geometry ? idx(f) : 'asia';
    (groups[k] = groups[k] || []).push(g);
  }
  const out = {};
  for (const [k, geoms] of Object.entries(groups)) out[k] = { type: 'Feature', id: k, geometry: topojson.merge(world.topo, geoms) };
  return out;
}

async function worldSectionMaps(out, world, sections, jobs) {
  const d3g = await geo();
  const conts = continentFeatures(world);
  // One picture serves both languages, so it carries no name: the view writes the name beside it.
  await pool('world-section maps', sections, jobs, async (s) => {
    let svg;
    if (s.kind === 'continent') svg = areaMapSvg(d3g, world, conts[s.id], 512);
    else {
      const pt = { type: 'Feature', geometry: { type: 'Point', coordinates: [s.lon, s.lat] } };
      svg = areaMapSvg(d3g, world, pt, 512, { global: true, colour: '#2a6fdb' })
        .replace('fill="url(#sea)"', 'fill="#2f7fd0"');
    }
    await svgToPng(svg, path.join(out, `${s.id}.png`), undefined, undefined, 256);
  });
  return conts;
}

// Rings of a feature in a projection (clipped as the projection clips), in its pixels, with points
// closer than `tol` pixels dropped: the shapes the puzzle's regions are hit by.
function ringsOf(projection, feature, tol) {
  const rings = []; let cur = null;
  const stream = projection.stream({
    point(x, y) {
      const last = cur[cur.length - 1];
      if (!last || Math.abs(x - last[0]) + Math.abs(y - last[1]) > tol) cur.push([x, y]);
    },
    lineStart() { cur = []; }, lineEnd() { if (cur.length >= 3) rings.push(cur); cur = null; },
    polygonStart() { }, polygonEnd() { }, sphere() { },
  });
  d3.geoStream(feature, stream);
  return rings;
}

// A continent without the crumbs a projection's seam throws to the far side of the map: of its
// polygons, those lying more than a third of the map's width from its largest one, or cut by the seam.
function withoutStrays(d3g, projection, feature, width) {
  const g = feature.geometry;
  if (g.type !== 'MultiPolygon') return feature;
  const pathGen = d3g.geoPath(projection);
  const parts = g.coordinates.map((c) => {
    const f = { type: 'Feature', geometry: { type: 'Polygon', coordinates: c } };
    const [[x0], [x1]] = pathGen.bounds(f);
    return { c, area: pathGen.area(f), x0, x1 };
  });
  const main = parts.reduce((a, b) => (b.area > a.area ? b : a));
  const centre = (p) => (p.x0 + p.x1) / 2;
  const keep = parts.filter((p) => p === main || (p.x1 - p.x0 < width / 2 && Math.abs(centre(p) - centre(main)) < width / 3));
  return { ...feature, geometry: { type: 'MultiPolygon', coordinates: keep.map((p) => p.c) } };
}

// The area of the puzzle's screen a whole map is fitted into, in reference pixels.
const PUZZLE_VIEW = { width: 1500, height: 790 };

// A map's template: the outline picture under one object a region, each placed at its piece's box,
// with its filled picture (hidden until placed), a button and its shape as a collision area.
function mapTemplate(m, rings) {
  const full = { anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0] };
  const fit = Math.min(PUZZLE_VIEW.width / m.W, PUZZLE_VIEW.height / m.H);
  const r1 = (v) => Math.round(v * 10) / 10;
  const regions = m.items.map((it) => {
    const b = m.boxes[it.id];
    const cx = b.x + b.width / 2; const cy = b.y + b.height / 2;
    return {
      name: it.id,
      rect: { anchoredPosition: [r1(cx - m.W / 2), r1(m.H / 2 - cy)], sizeDelta: [b.width, b.height] },
      components: [
        { type: 'Image', color: '#00000000' },
        { type: 'Button' },
        { type: 'PolygonCollider2D', paths: rings[it.id].map((ring) => ring.map(([x, y]) => [r1(x - cx), r1(cy - y)])) },
        { type: 'UISMLandArea', GOArea: `${it.id}/Area` },
      ],
      children: [{ name: 'Area', rect: full, components: [{ type: 'Image', sprite: `SpellMap/${it.id}`, raycastTarget: false }] }],
    };
  });
  return {
    name: m.name,
    rect: { sizeDelta: [m.W, m.H], scale: [r1(fit * 1000) / 1000, r1(fit * 1000) / 1000, 1] },
    children: [{ name: 'Outline', rect: full, components: [{ type: 'Image', sprite: `SpellMap/${m.name}`, raycastTarget: false }] }, ...regions],
  };
}

// Regions smaller than this on their map (longest side, map pixels) are drawn enlarged in an inset
// frame: at the map's scale Macao is a few pixels across and Hong Kong a blob no child can hit.
const INSET_BELOW = 70;

// The projection of one inset frame: the same projection as its map, fitted to the region alone and
// clipped to the frame, so the frame shows the region's real shape with its neighbours' edges.
function insetProjection(make, frame, feature) {
  const pad = frame.size * 0.14;
  const { x, y, size } = frame;
  return make().fitExtent([[x + pad, y + pad], [x + size - pad, y + size - pad]], feature).clipExtent([[x, y], [x + size, y + size]]);
}

// The frames of a map's small regions, side by side from the map's inset corner, and the
// projection each small region is drawn with.
function placeInsets(m, small) {
  if (!small.length) return [];
  const { x, y, size, gap } = m.inset;
  // West to east, as the regions lie.
  const ordered = small.slice().sort((a, b) => m.at[a.id][0] - m.at[b.id][0]);
  return ordered.map((it, i) => {
    const frame = { id: it.id, x: x + i * (size + gap), y, size };
    return { ...frame, proj: insetProjection(m.make, frame, it.f) };
  });
}

// An inset's frame in the outline picture: the frame, the neighbours' edges inside it, and a line
// from the region's true place on the map to the frame.
function insetSvg(d3g, m, inset, items) {
  const others = items.filter((o) => o.id !== inset.id).map((o) => pathOf(d3g, inset.proj, o.f, 0.5)).join('');
  const [px, py] = m.at[inset.id];
  const cx = inset.x + inset.size / 2;
  return `<path d="M${px.toFixed(1)} ${py.toFixed(1)}L${cx.toFixed(1)} ${inset.y}" stroke="#5a7d9a" stroke-width="2" fill="none"/>
<circle cx="${px.toFixed(1)}" cy="${py.toFixed(1)}" r="6" fill="none" stroke="#5a7d9a" stroke-width="2"/>
<rect x="${inset.x}" y="${inset.y}" width="${inset.size}" height="${inset.size}" fill="#eaf4fb" stroke="#5a7d9a" stroke-width="3"/>
<path d="${others}" fill="#f3ead2" stroke="#b3a98f" stroke-width="1.2" fill-rule="evenodd"/>`;
}

// Map-puzzle pieces: each region drawn alone, cropped to its box, at the scale of its whole map (a
// small region at the scale of its inset), plus the whole map (outlines and insets), a layout of the
// pieces' boxes in the whole map's pixels, and the maps' templates (written to `templates`, the
// resources folder).
async function puzzle(out, templates, world, regions, config, jobs) {
  const d3g = await geo();
  const conts = continentFeatures(world);
  const china = loadChina(config, regions.china.map((r) => r.code));
  // The world map's seam runs through the Bering Strait (168.5 W), which keeps Russia and Alaska whole.
  const worldProj = d3g.geoNaturalEarth1().rotate([-11.5, 0]);
  worldProj.fitExtent([[16, 16], [2048 - 16, 1040 - 16]], { type: 'FeatureCollection', features: regions.world.map((r) => conts[r.id]) });
  const chinaProj = () => d3g.geoConicEqualArea().parallels([25, 47]).rotate([-105, 0]);
  const maps = [
    { name: 'MapWorld', W: 2048, H: 1040, proj: worldProj, items: regions.world.map((r) => ({ id: r.id, f: withoutStrays(d3g, worldProj, conts[r.id], 2048) })) },
    // The insets sit in the South China Sea below the Pearl River Delta, which they enlarge.
    { name: 'MapChina', W: 2048, H: 1700, proj: chinaProj(), make: chinaProj, inset: { x: 1420, y: 1512, size: 180, gap: 14 },
      items: regions.china.map((r) => ({ id: r.id, f: china.get(r.code) })) },
  ];
  const palette = ['#f4a259', '#8cb369', '#5b8e7d', '#bc4b51', '#f4e285', '#6c91c2', '#c08497', '#7ec4cf', '#e07a5f', '#81b29a'];
  const layout = {};
  for (const m of maps) {
    const all = { type: 'FeatureCollection', features: m.items.map((i) => i.f) };
    m.proj.fitExtent([[16, 16], [m.W - 16, m.H - 16]], all);
    const pathGen = d3g.geoPath(m.proj);
    m.at = {};
    const small = m.items.filter((it) => {
      const [[x0, y0], [x1, y1]] = pathGen.bounds(it.f);
      m.at[it.id] = [(x0 + x1) / 2, (y0 + y1) / 2];
      return Math.max(x1 - x0, y1 - y0) < INSET_BELOW;
    });
    if (small.length && !m.inset) throw new Error(`${m.name}: regions too small to draw and no inset: ${small.map((s) => s.id).join(', ')}`);
    const insets = placeInsets(m, small);
    const projOf = new Map(insets.map((i) => [i.id, i.proj]));
    layout[m.name] = { width: m.W, height: m.H, pieces: {}, insets: insets.map(({ id, x, y, size }) => ({ id, x, y, size })) };
    m.boxes = layout[m.name].pieces;
    const outlines = []; const rings = {};
    await pool(`puzzle pieces ${m.name}`, m.items, jobs, async (it, i) => {
      const proj = projOf.get(it.id) || m.proj;
      const [[x0, y0], [x1, y1]] = d3g.geoPath(proj).bounds(it.f);
      const bx = Math.floor(x0) - 2; const by = Math.floor(y0) - 2; const bw = Math.ceil(x1 - x0) + 4; const bh = Math.ceil(y1 - y0) + 4;
      const d = pathOf(d3g, proj, it.f, 0.5);
      outlines[i] = d;
      rings[it.id] = ringsOf(proj, it.f, 2.5);
      if (!rings[it.id].length) throw new Error(`${m.name}: the region ${it.id} has no outline`);
      m.boxes[it.id] = { x: bx, y: by, width: bw, height: bh };
      const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${bw}" height="${bh}" viewBox="${bx} ${by} ${bw} ${bh}">
<path d="${d}" fill="${palette[i % palette.length]}" stroke="#3d3d3d" stroke-width="1.5" fill-rule="evenodd"/></svg>`;
      await svgToPng(svg, path.join(out, `${it.id}.png`));
    });
    const base = `<svg xmlns="http://www.w3.org/2000/svg" width="${m.W}" height="${m.H}" viewBox="0 0 ${m.W} ${m.H}">
${insets.map((inset) => insetSvg(d3g, m, inset, m.items)).join('\n')}
<path d="${outlines.join('')}" fill="#ffffff" fill-opacity="0.6" stroke="#7a7a7a" stroke-width="1.5" stroke-dasharray="6 4" fill-rule="evenodd"/></svg>`;
    await svgToPng(base, path.join(out, `${m.name}.png`));
    writeFileIfChanged(path.join(templates, `${m.name}.json`), JSON.stringify(mapTemplate(m, rings)) + '\n');
  }
  writeFileIfChanged(path.join(out, 'layout.json'), JSON.stringify(layout, null, 1) + '\n');
  return layout;
}

module.exports = { geo, ringsOf, loadWorld, loadChina, continentIndex, areaMapSvg, countryMaps, worldSectionMaps, puzzle, continentFeatures, pathOf };
