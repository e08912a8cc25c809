'use strict';
// The constellation view's sky ("Sky/NightSky.jpg"): every catalogue star to magnitude 6 in the colour
// its B−V index gives, over d3-celestial's Milky Way outline, drawn equirectangular in equatorial
// coordinates: right ascension 0 at both edges growing to the left (the sky as seen from inside the
// sphere), declination +90 at the top row. The models in skymodels.js turn the sphere so that this
// picture lies behind their own stars.
const fs = require('fs');
const path = require('path');
const { mkdirp } = require('./util');
const { svgToJpg } = require('./raster');

const W = 4096;
const H = 2048;

// Pixel of (ra, dec) in degrees, from the top-left corner.
const pixelOf = (ra, dec) => [(((360 - ra) % 360) + 360) % 360 / 360 * W, (90 - dec) / 180 * H];

// B−V to a star's colour: Ballesteros' temperature, then the usual black-body fit to sRGB.
function bvColour(bv) {
  const b = Number.isFinite(bv) ? Math.min(2, Math.max(-0.4, bv)) : 0.6;
  const t = 4600 * (1 / (0.92 * b + 1.7) + 1 / (0.92 * b + 0.62)) / 100;
  const clamp = (v) => Math.round(Math.min(255, Math.max(0, v)));
  const r = t <= 66 ? 255 : 329.7 * Math.pow(t - 60, -0.1332);
  const g = t <= 66 ? 99.47 * Math.log(t) - 161.12 : 288.12 * Math.pow(t - 60, -0.0755);
  const bl = t >= 66 ? 255 : t <= 19 ? 0 : 138.52 * Math.log(t - 10) - 305.04;
  return [clamp(r), clamp(g), clamp(bl)];
}

const radiusOf = (mag) => Math.max(0.9, 6.5 - mag * 1.05);

async function nightSky(file, stars) {
  const d3 = await import('d3-geo');
  const dir = path.dirname(require.resolve('d3-celestial/package.json')) + '/data';
  const mw = JSON.parse(fs.readFileSync(`${dir}/mw.json`, 'utf8'));
  // ra -180..180 as longitude; turned and mirrored so that ra 0 falls on the edges and grows leftwards.
  const proj = d3.geoEquirectangular().rotate([180, 0]).reflectX(true).scale(W / (2 * Math.PI)).translate([W / 2, H / 2]);
  const p = d3.geoPath(proj);
  let band = '';
  for (const f of mw.features) band += `<path d="${p(f) || ''}" fill="#8fa4d8" fill-opacity="0.07"/>`;
  let dots = '';
  for (const s of [...stars].filter((s) => s.mag <= 6).sort((a, b) => b.mag - a.mag)) {
    const [x, y] = pixelOf(s.ra, s.dec);
    const [r, g, b] = bvColour(s.bv);
    const rad = radiusOf(s.mag);
    const fill = `rgb(${r},${g},${b})`;
    const glow = s.mag < 2 ? `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="${(rad * 2.6).toFixed(1)}" fill="${fill}" fill-opacity="0.18"/>` : '';
    // A star near an edge is drawn on both sides so the seam does not cut it.
    for (const dx of x < 16 ? [0, W] : x > W - 16 ? [0, -W] : [0])
      dots += glow.replace(/cx="[^"]+"/, `cx="${(x + dx).toFixed(1)}"`) + `<circle cx="${(x + dx).toFixed(1)}" cy="${y.toFixed(1)}" r="${rad.toFixed(2)}" fill="${fill}"/>`;
  }
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}"><rect width="${W}" height="${H}" fill="#03060f"/>${band}${dots}</svg>`;
  mkdirp(path.dirname(file));
  await svgToJpg(svg, file, W, H, 88);
}

module.exports = { nightSky, pixelOf, bvColour, W, H };
