// The game's icon, drawn here: two footprints on the night-blue tile. Writes icon.svg
// and the PNG sizes the manifest lists (node web/icon.mjs OUTDIR), with no library but
// node's zlib, so the page's icons come from this file alone.
import { writeFileSync } from "node:fs";
import { deflateSync } from "node:zlib";
import { join } from "node:path";

const out = process.argv[2] || ".";
const background = [0x1b, 0x22, 0x33];
const ink = [0xf2, 0xb5, 0x44];
// Shapes in a 100x100 box: [cx, cy, rx, ry, angle in degrees].
const prints = [];
const foot = (x, y, tilt) => {
  const t = (tilt * Math.PI) / 180;
  const at = (dx, dy) => [x + dx * Math.cos(t) - dy * Math.sin(t), y + dx * Math.sin(t) + dy * Math.cos(t)];
  prints.push([...at(0, 6), 8, 13, tilt]);                 // sole
  prints.push([...at(0, -13), 6.5, 6, tilt]);              // heel pad... the ball of the foot
  for (const [dx, dy, r] of [[-7, -24, 2.6], [-2.5, -26.5, 2.9], [2.5, -26.5, 2.7], [6.5, -24.5, 2.4], [9.5, -21, 2.1]])
    prints.push([...at(dx, dy), r, r, tilt]);
};
foot(36, 62, -12);
foot(64, 44, 12);

const inside = (px, py) => prints.some(([cx, cy, rx, ry, a]) => {
  const t = (-a * Math.PI) / 180;
  const dx = px - cx, dy = py - cy;
  const u = dx * Math.cos(t) - dy * Math.sin(t), v = dx * Math.sin(t) + dy * Math.cos(t);
  return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
});
// Rounded tile with a margin, so the maskable crop keeps the prints.
const onTile = (px, py) => {
  const r = 22, lo = 0, hi = 100;
  const qx = Math.max(lo + r - px, 0, px - (hi - r)), qy = Math.max(lo + r - py, 0, py - (hi - r));
  return qx * qx + qy * qy <= r * r;
};

function png(size) {
  const ss = 4;  // samples a side per pixel
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 4);
    for (let x = 0; x < size; ++x) {
      let tile = 0, print = 0;
      for (let sy = 0; sy < ss; ++sy)
        for (let sx = 0; sx < ss; ++sx) {
          const px = ((x + (sx + 0.5) / ss) / size) * 100, py = ((y + (sy + 0.5) / ss) / size) * 100;
          if (onTile(px, py)) { ++tile; if (inside(px, py)) ++print; }
        }
      const n = ss * ss, a = tile / n, k = tile ? print / tile : 0;
      for (let c = 0; c < 3; ++c) row[1 + x * 4 + c] = Math.round(background[c] * (1 - k) + ink[c] * k);
      row[1 + x * 4 + 3] = Math.round(a * 255);
    }
    rows.push(row);
  }
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => { let c = 0xffffffff; for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const chunk = (type, data) => {
    const len = Buffer.alloc(4); len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type), data]);
    const sum = Buffer.alloc(4); sum.writeUInt32BE(crc(body));
    return Buffer.concat([len, body, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0); header.writeUInt32BE(size, 4);
  header[8] = 8; header[9] = 6; header[10] = 0; header[11] = 0; header[12] = 0;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                        chunk("IDAT", deflateSync(Buffer.concat(rows))), chunk("IEND", Buffer.alloc(0))]);
}

const hex = (c) => "#" + c.map((v) => v.toString(16).padStart(2, "0")).join("");
const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect width="100" height="100" rx="22" fill="${hex(background)}"/>
${prints.map(([cx, cy, rx, ry, a]) => `<ellipse cx="${cx.toFixed(2)}" cy="${cy.toFixed(2)}" rx="${rx}" ry="${ry}" transform="rotate(${a} ${cx.toFixed(2)} ${cy.toFixed(2)})" fill="${hex(ink)}"/>`).join("\n")}
</svg>
`;
writeFileSync(join(out, "icon.svg"), svg);
for (const size of [192, 512]) writeFileSync(join(out, `icon-${size}.png`), png(size));
