'use strict';
// The starry-sky panorama: the sky one stands under at a stated place and time, as an equirectangular
// picture in horizon coordinates. The view opens on the middle of the picture, which faces `SKY.facing`
// (the south-east, where Orion stands); azimuth grows to the right, as east lies to the right of north
// seen from inside the sphere; altitude +90 at the top row, the horizon across the middle. Every catalogue star to magnitude 6 above the horizon in its B−V colour, the constellation
// figures of d3-celestial as lines, and each figure's name in Chinese and Latin beside it; below the
// horizon a dark ground with the four points of the compass.
const { xmlEscape } = require('./util');
const { FONT } = require('./raster');
const { bvColour } = require('./nightsky');
const { constellations } = require('./sources');

const W = 4096;
const H = 2048;
const DEG = Math.PI / 180;

// The place and time the picture shows, and that the panorama's texts state.
const SKY = { lat: 32.3, lon: 80.1, utc: Date.UTC(2026, 0, 1, 15, 0, 0), facing: 130 }; // 23:00 Beijing time

// Greenwich mean sidereal time in degrees (the usual low-precision formula, good to a second of time).
function gmst(utcMs) {
  const d = utcMs / 86400000 + 2440587.5 - 2451545.0;
  return (((280.46061837 + 360.98564736629 * d) % 360) + 360) % 360;
}

// (ra, dec) in degrees to the unit vector of (azimuth from north through east, altitude) at the place.
function horizon(ra, dec, lst, lat) {
  const h = (lst - ra) * DEG; const d = dec * DEG; const p = lat * DEG;
  const alt = Math.asin(Math.sin(p) * Math.sin(d) + Math.cos(p) * Math.cos(d) * Math.cos(h));
  const az = Math.atan2(-Math.sin(h) * Math.cos(d), Math.sin(d) * Math.cos(p) - Math.cos(d) * Math.cos(h) * Math.sin(p));
  return { az: ((az / DEG) + 360) % 360, alt: alt / DEG };
}

const pixelOf = ({ az, alt }) => [((((az - SKY.facing + 180) % 360) + 360) % 360) / 360 * W, (90 - alt) / 180 * H];

// Whatever is drawn within `reach` pixels of the seam is drawn on its other side too.
const acrossSeam = (x, reach) => (x < reach ? [x, x + W] : x > W - reach ? [x, x - W] : [x]);

// A figure's line from star to star in steps along the great circle, so lines near the zenith bend as the
// projection bends them; a piece below the horizon is left out.
function linePath(points, lst, lat) {
  const vec = ([ra, dec]) => [Math.cos(dec * DEG) * Math.cos(ra * DEG), Math.cos(dec * DEG) * Math.sin(ra * DEG), Math.sin(dec * DEG)];
  const back = ([x, y, z]) => { const n = Math.hypot(x, y, z); return [Math.atan2(y, x) / DEG, Math.asin(z / n) / DEG]; };
  let d = '';
  for (let i = 0; i + 1 < points.length; i++) {
    const a = vec(points[i]); const b = vec(points[i + 1]);
    let last = null;
    for (let k = 0; k <= 12; k++) {
      const t = k / 12;
      const [ra, dec] = back([a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t]);
      const hz = horizon(ra, dec, lst, lat);
      const xy = pixelOf(hz);
      const at = (x, y) => `${x.toFixed(1)} ${y.toFixed(1)}`;
      if (last && hz.alt > 0 && Math.abs(xy[0] - last[0]) > W / 2) {
        // Across the seam: the piece runs out of one edge and in at the other.
        const shift = xy[0] > last[0] ? -W : W;
        d += `L${at(xy[0] + shift, xy[1])}M${at(last[0] - shift, last[1])}L${at(xy[0], xy[1])}`;
      } else d += `${last && hz.alt > 0 ? 'L' : 'M'}${at(xy[0], xy[1])}`;
      last = hz.alt > 0 ? xy : null;
    }
  }
  return d.replace(/M[^ML]+ [^ML]+(?=M|$)/g, '');
}

function skyPanorama(stars) {
  const figures = constellations();
  const lst = gmst(SKY.utc) + SKY.lon;
  const horizonY = H / 2;
  let body = `<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#02040c"/><stop offset="0.42" stop-color="#050a1c"/><stop offset="0.5" stop-color="#0d1a36"/></linearGradient>
<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#141a1a"/><stop offset="1" stop-color="#050707"/></linearGradient></defs>
<rect width="${W}" height="${H}" fill="url(#sky)"/>`;
  let lines = '';
  for (const f of figures) {
    for (const part of f.lines) lines += linePath(part, lst, SKY.lat);
  }
  body += `<path d="${lines}" fill="none" stroke="#6fb6ff" stroke-width="2.6" stroke-opacity="0.7" stroke-linecap="round"/>`;
  for (const s of [...stars].filter((s) => s.mag <= 6).sort((a, b) => b.mag - a.mag)) {
    const hz = horizon(s.ra, s.dec, lst, SKY.lat);
    if (hz.alt <= 0.3) continue;
    const [x, y] = pixelOf(hz);
    const [r, g, b] = bvColour(s.bv);
    const rad = Math.max(1.1, 7 - s.mag * 1.1);
    const fill = `rgb(${r},${g},${b})`;
    for (const sx of acrossSeam(x, 20)) {
      const cx = sx.toFixed(1);
      if (s.mag < 2) body += `<circle cx="${cx}" cy="${y.toFixed(1)}" r="${(rad * 2.6).toFixed(1)}" fill="${fill}" fill-opacity="0.2"/>`;
      body += `<circle cx="${cx}" cy="${y.toFixed(1)}" r="${rad.toFixed(2)}" fill="${fill}"/>`;
    }
  }
  for (const f of figures) {
    const hz = horizon(f.ra, f.dec, lst, SKY.lat);
    if (hz.alt < 4) continue;
    const [x, y] = pixelOf(hz);
    // Near the zenith the picture stretches sideways; the names keep their size, the figures spread.
    for (const sx of acrossSeam(x, 160)) {
      body += `<text x="${sx.toFixed(1)}" y="${(y - 10).toFixed(1)}" font-family="${FONT}" font-size="30" fill="#ffd98a" fill-opacity="0.92" text-anchor="middle">${xmlEscape(f.zh)}</text>`
        + `<text x="${sx.toFixed(1)}" y="${(y + 24).toFixed(1)}" font-family="${FONT}" font-size="24" fill="#d8c9a0" fill-opacity="0.85" text-anchor="middle">${xmlEscape(f.en)}</text>`;
    }
  }
  // The ground: a low, seamless line of hills, and the compass points on it.
  let hills = `M0 ${H}`;
  for (let x = 0; x <= W; x += 8) {
    const t = x / W * 2 * Math.PI;
    const y = horizonY - 18 - 22 * Math.sin(3 * t + 0.7) - 12 * Math.sin(7 * t + 2.1) - 6 * Math.sin(17 * t + 0.3);
    hills += ` L${x} ${y.toFixed(1)}`;
  }
  body += `<path d="${hills} L${W} ${H} Z" fill="url(#ground)"/>`;
  const points = [['北', 'N', 0], ['东', 'E', 90], ['南', 'S', 180], ['西', 'W', 270]];
  for (const [zh, en, az] of points) {
    for (const x of acrossSeam(pixelOf({ az, alt: 0 })[0], 200)) {
      body += `<text x="${x}" y="${horizonY + 150}" font-family="${FONT}" font-size="64" fill="#c8d4e0" text-anchor="middle" font-weight="bold">${zh} ${en}</text>`;
    }
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}">${body}</svg>`;
}

module.exports = { skyPanorama, horizon, gmst, SKY, W, H };
