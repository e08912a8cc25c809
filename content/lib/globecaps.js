'use strict';
// The writing on the globe picture's polar caps. Near a pole a parallel is short, so text laid out
// in the flat picture would be stretched without end; the caps' names, degrees and pole marks are
// laid out in an azimuthal view of each cap instead, then carried into the picture's top and
// bottom bands pixel by pixel.
const { xmlEscape, run } = require('./util');
const { FONT } = require('./raster');

const C = 1600; // cap view, pixels square
const CAP = 18; // degrees from the pole the cap view covers
const K = (C / 2) / CAP; // cap pixels per degree

// Azimuthal equidistant view of a cap as seen from outside the ball, longitude 0 at the bottom
// (east turns anticlockwise round the north pole and clockwise round the south pole).
const capProjection = (d3, north) => ([lon, lat]) => {
  const rho = K * (90 - (north ? lat : -lat)); const l = lon * Math.PI / 180;
  return [C / 2 + (north ? 1 : -1) * rho * Math.sin(l), C / 2 + rho * Math.cos(l)];
};

// Whether two turned boxes {x, y, a, hw, hh} meet (no axis of either separates them).
function overlap(p, q) {
  const axes = [p.a, p.a + Math.PI / 2, q.a, q.a + Math.PI / 2].map((a) => [Math.cos(a), Math.sin(a)]);
  const reach = (b, [ax, ay]) => b.hw * Math.abs(Math.cos(b.a) * ax + Math.sin(b.a) * ay) + b.hh * Math.abs(-Math.sin(b.a) * ax + Math.cos(b.a) * ay);
  return axes.every((ax) => Math.abs((q.x - p.x) * ax[0] + (q.y - p.y) * ax[1]) <= reach(p, ax) + reach(q, ax));
}

// The cap's labels: { at: candidate places [lon, lat], lines [[text, size in picture pixels, style]],
// fill, halo, force }, each turned to read upright with north up, placed at its first candidate
// that meets no label placed before.
function capSvg(d3, north, items, scale) {
  const proj = capProjection(d3, north);
  const boxes = []; let body = '';
  for (const { at, lines, fill, halo = '#e8f4fb', force } of items) {
    let placed = false;
    for (const [lon, lat] of at) {
      const [x, y] = proj([lon, lat]);
      const dx = C / 2 - x; const dy = C / 2 - y; const d = Math.hypot(dx, dy);
      const theta = d < 1 ? 0 : Math.atan2(dx, -dy) * 180 / Math.PI + (north ? 0 : 180);
      const sizes = lines.map(([, s]) => s * scale);
      const total = sizes.reduce((a, s) => a + s * 1.12, 0);
      const w = Math.max(...lines.map(([t], i) => [...t].reduce((a, c) => a + (/[\u2e80-\u9fff]/.test(c) ? 1 : 0.62), 0) * sizes[i]));
      const box = { x, y, a: theta * Math.PI / 180, hw: w / 2 + 6, hh: total / 2 + 4 };
      if (!force && boxes.some((o) => overlap(box, o))) continue;
      boxes.push(box);
      let yy = -total / 2; let t = '';
      lines.forEach(([text, , style = ''], i) => {
        yy += sizes[i];
        t += `<text y="${yy.toFixed(1)}" font-size="${sizes[i].toFixed(1)}" ${style}>${xmlEscape(text)}</text>`;
        yy += sizes[i] * 0.12;
      });
      body += `<g transform="translate(${x.toFixed(1)} ${y.toFixed(1)}) rotate(${theta.toFixed(2)})" font-family="${FONT}" text-anchor="middle" fill="${fill}" stroke="${halo}" stroke-width="${(sizes[0] / 7).toFixed(1)}" stroke-linejoin="round" paint-order="stroke">${t}</g>`;
      placed = true; break;
    }
    if (!placed && force) throw new Error('cap label without room: ' + lines[0][0]);
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${C}" height="${C}" viewBox="0 0 ${C} ${C}">${body}</svg>`;
}

// Carries a cap view (RGBA) into the picture's band of rows [0, rows) (north) or the last rows
// (south): each band pixel takes the cap view at its place, interpolated with premultiplied alpha.
function band(d3, north, rgba, W, H, rows) {
  const proj = capProjection(d3, north);
  const out = Buffer.alloc(W * rows * 4);
  const px = W / 360;
  for (let j = 0; j < rows; j++) {
    const row = north ? j : H - rows + j;
    const lat = 90 - (row + 0.5) / px;
    for (let i = 0; i < W; i++) {
      const [u, v] = proj([(i + 0.5) / px - 180, lat]);
      const x0 = Math.floor(u - 0.5); const y0 = Math.floor(v - 0.5); const fx = u - 0.5 - x0; const fy = v - 0.5 - y0;
      if (x0 < 0 || y0 < 0 || x0 + 1 >= C || y0 + 1 >= C) continue;
      const acc = [0, 0, 0, 0];
      for (const [dx, dy, wgt] of [[0, 0, (1 - fx) * (1 - fy)], [1, 0, fx * (1 - fy)], [0, 1, (1 - fx) * fy], [1, 1, fx * fy]]) {
        const k = ((y0 + dy) * C + x0 + dx) * 4; const a = rgba[k + 3] / 255 * wgt;
        acc[0] += rgba[k] * a; acc[1] += rgba[k + 1] * a; acc[2] += rgba[k + 2] * a; acc[3] += a;
      }
      if (acc[3] <= 0) continue;
      const o = (j * W + i) * 4;
      out[o] = Math.round(acc[0] / acc[3]); out[o + 1] = Math.round(acc[1] / acc[3]); out[o + 2] = Math.round(acc[2] / acc[3]); out[o + 3] = Math.round(acc[3] * 255);
    }
  }
  return out;
}

// Both caps' writing as PNG data URIs with their place in the picture: [{ y, rows, href }].
async function capImages(d3, items, W, H) {
  const rows = Math.ceil(CAP * W / 360);
  const out = [];
  for (const north of [true, false]) {
    const svg = capSvg(d3, north, items[north ? 'north' : 'south'], K / (W / 360));
    const rgba = await run('sh', ['-c', 'rsvg-convert -f png | convert png:- -depth 8 rgba:-'], { input: svg, maxBuffer: 1 << 28 });
    const b = band(d3, north, rgba, W, H, rows);
    const png = await run('convert', ['-size', `${W}x${rows}`, '-depth', '8', 'rgba:-', 'png:-'], { input: b });
    out.push({ y: north ? 0 : H - rows, rows, href: 'data:image/png;base64,' + png.toString('base64') });
  }
  return out;
}

module.exports = { capImages, CAP };
