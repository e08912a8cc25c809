'use strict';
// The solar-term models: one template a term, "BlueprintSolarTerm/Model_" + id, a small orrery around
// the detail camera's focus (0, 0.4, 0): the Sun in the middle, a dot for each of the 24 terms on the
// Earth's orbit, and the Earth where it stands on the term's day, its axis tilted 23.44° toward the Sun
// of the June solstice. Seen from the rig's default place the orbit runs counter-clockwise from above.
const path = require('path');
const { writeFileIfChanged, mkdirp } = require('./util');

const DEG = Math.PI / 180;
const CENTRE = [0, 0.4, 0];
const ORBIT = 0.6;
const TILT = 23.44;
const round = (v) => Math.round(v * 1e4) / 1e4;

// The Earth's place when the Sun stands at ecliptic longitude `sunLon`: opposite the Sun, in the x-z plane.
function onOrbit(sunLon) {
  const a = (sunLon + 180) * DEG;
  return [round(CENTRE[0] + ORBIT * Math.cos(a)), CENTRE[1], round(CENTRE[2] + ORBIT * Math.sin(a))];
}

function model(term, terms) {
  const dots = terms.filter((t) => t.id !== term.id).map((t) => ({ name: 'Dot_' + t.id, layer: 'Detail',
    transform: { position: onOrbit(t.lon), scale: [0.03, 0.03, 0.03] },
    components: [{ type: 'MeshFilter', primitive: 'Sphere' }, { type: 'MeshRenderer', material: 'Materials/OrbitDot' }] }));
  return {
    name: 'Model_' + term.id, layer: 'Detail',
    components: [{ type: 'Detail', m_ViewModeType: 'SolarTerm' }],
    children: [
      { name: 'Sun', layer: 'Detail', transform: { position: CENTRE, scale: [0.3, 0.3, 0.3] },
        components: [{ type: 'MeshFilter', primitive: 'Sphere' }, { type: 'MeshRenderer', material: 'Materials/Sun' }] },
      { name: 'Orbit', layer: 'Detail', children: dots },
      // The axis tilt is fixed in space; the Earth turns about its own axis beneath it.
      { name: 'Earth', layer: 'Detail', transform: { position: onOrbit(term.lon), rotation: [TILT, 0, 0] },
        children: [{ name: 'Globe', layer: 'Detail', transform: { scale: [0.18, 0.18, 0.18] },
          components: [{ type: 'MeshFilter', mesh: 'Globe/Globe', primitive: 'Sphere' }, { type: 'MeshRenderer', material: 'Globe/Globe' }] }] },
      // The term's own show, where it has one (showsterms.js).
      ...require('./showsterms').forTerm(term.id),
    ],
  };
}

function solarTermModels(out, terms) {
  mkdirp(out);
  for (const t of terms) writeFileIfChanged(path.join(out, `Model_${t.id}.json`), JSON.stringify(model(t, terms)) + '\n');
  return terms.length;
}

module.exports = { solarTermModels };
