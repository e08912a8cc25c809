'use strict';
// The globe's meshes, drawn from the same map as the globe texture: a UV sphere whose UVs match the
// equirectangular EarthTexture, and one raised shell per continent over its land (for the
// continent colliders and highlight overlays). Conventions in gltf.js; on the sphere, longitude 0
// faces the file's +z (the app's -z), east is +x, north is +y, and u, v follow the texture
// (u = 0 at longitude -180, v = 0 at the north pole, as glTF reads pictures from the top).
const path = require('path');
const { writeGltf } = require('./gltf');
const { writeFileIfChanged } = require('./util');

const DEG = Math.PI / 180;

function onSphere(lat, lon, r) {
  const c = Math.cos(lat * DEG);
  return [r * c * Math.sin(lon * DEG), r * Math.sin(lat * DEG), r * c * Math.cos(lon * DEG)];
}
const uvOf = (lat, lon) => [(lon + 180) / 360, (90 - lat) / 180];

// Builds indexed vertices on the sphere, keyed so that shared points are written once.
function sphereBuilder(radius) {
  const m = { positions: [], normals: [], uvs: [], indices: [] };
  const keys = new Map();
  m.vertex = (lat, lon) => {
    const k = lat.toFixed(6) + ',' + lon.toFixed(6);
    if (keys.has(k)) return keys.get(k);
    const p = onSphere(lat, lon, 1);
    m.positions.push(...p.map((v) => v * radius)); m.normals.push(...p); m.uvs.push(...uvOf(lat, lon));
    keys.set(k, m.positions.length / 3 - 1);
    return keys.get(k);
  };
  // A patch from (lat0, lon0) to (lat1, lon1), counter-clockwise seen from outside; triangles that
  // collapse at a pole are left out.
  m.quad = (lat0, lat1, lon0, lon1) => {
    const a = m.vertex(lat0, lon0); const b = m.vertex(lat0, lon1); const c = m.vertex(lat1, lon1); const d = m.vertex(lat1, lon0);
    if (lat0 > -90) m.indices.push(a, b, c);
    if (lat1 < 90) m.indices.push(a, c, d);
  };
  return m;
}

function globeSphere(segments = 128, rings = 64) {
  const m = sphereBuilder(0.5);
  for (let r = 0; r < rings; r++) {
    const lat0 = -90 + (180 * r) / rings; const lat1 = -90 + (180 * (r + 1)) / rings;
    for (let s = 0; s < segments; s++) m.quad(lat0, lat1, -180 + (360 * s) / segments, -180 + (360 * (s + 1)) / segments);
  }
  return m;
}

// Longitude spans of a polygon's land on the parallel `lat`, within [-180, 180]. Rings that cross
// the antimeridian are unwrapped first; a polygon that reaches a pole (Antarctica) is read as drawn,
// its closing edges along the pole having no crossings.
function polygonSpans(rings, lat) {
  const polar = rings[0].some((p) => Math.abs(p[1]) > 89.5);
  const xs = [];
  let anchor = null;
  for (const ring of rings) {
    let prev = null; const pts = [];
    for (const [x, y] of ring) {
      let ux = x;
      if (!polar && prev !== null) while (ux - prev > 180) ux -= 360;
      if (!polar && prev !== null) while (prev - ux > 180) ux += 360;
      pts.push([ux, y]); prev = ux;
    }
    if (!polar && anchor !== null) {
      const shift = Math.round((anchor - pts[0][0]) / 360) * 360;
      for (const p of pts) p[0] += shift;
    }
    if (anchor === null) anchor = pts[0][0];
    for (let i = 0; i + 1 < pts.length; i++) {
      const [x1, y1] = pts[i]; const [x2, y2] = pts[i + 1];
      if ((y1 <= lat) === (y2 <= lat)) continue;
      if (polar && Math.abs(x2 - x1) > 180) continue;
      xs.push(x1 + ((lat - y1) / (y2 - y1)) * (x2 - x1));
    }
  }
  xs.sort((a, b) => a - b);
  const spans = [];
  for (let i = 0; i + 1 < xs.length; i += 2) {
    let a = xs[i]; let b = xs[i + 1];
    const shift = Math.floor((a + 180) / 360) * 360; a -= shift; b -= shift;
    if (b > 180) { spans.push([a, 180], [-180, Math.min(b - 360, a)]); } else spans.push([a, Math.min(b, 180)]);
  }
  return spans.filter(([a, b]) => b - a > 1e-6);
}

// A shell over land at `radius`: one band per `band` degrees of latitude, filled where the band's
// middle parallel is on land, split on a grid of `step` degrees of longitude so that it follows the
// sphere. `parts` are polygons (arrays of rings) with an optional `keep(lon, lat)` that cuts their
// spans (a country split between two continents).
function continentShell(parts, radius = 0.502, band = 0.5, step = 2) {
  const m = sphereBuilder(radius);
  for (let lat0 = -90; lat0 < 90; lat0 += band) {
    const lat1 = Math.min(90, lat0 + band); const mid = (lat0 + lat1) / 2;
    for (const { rings, cut } of parts) {
      for (let [a, b] of polygonSpans(rings, mid)) {
        if (cut) [a, b] = cut(a, b, mid);
        if (!(b - a > 1e-6)) continue;
        const cuts = [a];
        for (let x = Math.floor(a / step) * step + step; x < b - 1e-9; x += step) cuts.push(x);
        cuts.push(b);
        for (let i = 0; i + 1 < cuts.length; i++) m.quad(lat0, lat1, cuts[i], cuts[i + 1]);
      }
    }
  }
  return m;
}

const CONTINENT_NAMES = { asia: 'Asia', europe: 'Europe', africa: 'Africa', northamerica: 'NorthAmerica',
  southamerica: 'SouthAmerica', oceania: 'Oceania', antarctica: 'Antarctica' };

// The land polygons of each continent. A country's polygons belong to its continent, except those
// far from its main land (overseas territories), placed by where they are; Russia east of the Urals
// (about 60 degrees east) is Asia.
const URALS = 60;
function continentParts(d3g, world, continentOf, placeOf) {
  const out = Object.fromEntries(Object.keys(CONTINENT_NAMES).map((k) => [k, []]));
  for (const f of world.countries) {
    if (!f.geometry) continue;
    const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
    const home = continentOf(f);
    const areas = polys.map((p) => d3g.geoArea({ type: 'Polygon', coordinates: p }));
    const main = d3g.geoCentroid({ type: 'Polygon', coordinates: polys[areas.indexOf(Math.max(...areas))] });
    for (const rings of polys) {
      const c = d3g.geoCentroid({ type: 'Polygon', coordinates: rings });
      const k = d3g.geoDistance(c, main) > (30 * Math.PI) / 180 ? placeOf(c) : home;
      if (f.id === '643' && k === 'europe') {
        // Russia's spans west of 0 degrees are Chukotka, across the antimeridian: Asia.
        out.europe.push({ rings, cut: (a, b) => [Math.max(a, 0), Math.min(b, URALS)] });
        out.asia.push({ rings, cut: (a, b) => (a < 0 ? [a, b] : [Math.max(a, URALS), b]) });
      } else out[k].push({ rings });
    }
  }
  return out;
}

// Writes Globe.gltf, Continent_<Name>.gltf (with their .bin buffers) and the two materials.
// `continents` maps continent keys to arrays of land parts (continentParts).
function globeMeshes(dir, continents) {
  const report = {};
  report.Globe = writeGltf(path.join(dir, 'Globe.gltf'), globeSphere(),
    { radius: 0.5, texture: 'Globe/EarthTexture', uv: 'equirectangular: u = (longitude + 180) / 360, v = (90 - latitude) / 180' });
  for (const [key, name] of Object.entries(CONTINENT_NAMES)) {
    if (!continents[key] || !continents[key].length) throw new Error('no boundary for the continent ' + key);
    report['Continent_' + name] = writeGltf(path.join(dir, `Continent_${name}.gltf`), continentShell(continents[key]),
      { radius: 0.502, continent: key, uv: 'as Globe.gltf' });
  }
  writeFileIfChanged(path.join(dir, 'Globe.mat'), JSON.stringify({ shader: 'Diffuse', color: '#FFFFFF', mainTexture: 'Globe/EarthTexture' }, null, 1) + '\n');
  writeFileIfChanged(path.join(dir, 'ContinentHighlight.mat'),
    JSON.stringify({ shader: 'Unlit', color: '#FFE9804D', transparent: true }, null, 1) + '\n');
  return report;
}

module.exports = { globeMeshes, continentParts, globeSphere, continentShell, polygonSpans, onSphere, uvOf, CONTINENT_NAMES };
