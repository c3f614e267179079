// The page's table of drawing parts under node: what it leaves out under opaque fills, what
// it groups, the rectangles a cover leaves, and what changed between two frames.
//
//     node parts_test.mjs

import assert from 'node:assert/strict';
import test from 'node:test';
import { Parts, uncovered } from '../../platform/web/page/parts.js';

const fit = { scale: 1, x: 0, y: 0 };
const stage = [0, 0, 1280, 800];
const pictures = { bitmap: () => null };
const OPAQUE = 0x4a76bdff, SEETHROUGH = 0x4a76bd80, LINE = 0x2a4a80ff, INK = 0xffffffff;

// A card as the command buffer writes a button: its placement, a rounded box with an
// outline, a word and a picture inside.
const card = (x, y, fill = OPAQUE) => [1, x, y, 1, 1, 2, 0, 0, 300, 120, 16, fill, LINE, 4,
  5, 20, 30, 100, 40, 30, 1, INK, 7, 0, 6, 3, 200, 20, 80, 80, 1, 1, 1, 1, 0, 0, 0, 0];
const KINDS = ['rect', 'text', 'image'];

function planned(commands) {
  const parts = new Parts();
  parts.read(Float64Array.from(commands), fit, pictures);
  parts.plan(stage, stage);
  return parts;
}
const states = (parts) => Array.from(parts.state.subarray(0, parts.count));

test('under a stack of opaque cards only the top one is drawn whole; the outlines below show', () => {
  const parts = planned([...card(100, 300), ...card(100, 300), ...card(100, 300)]);
  const [drawn, hidden, clipped] = [Parts.Drawn, Parts.Hidden, Parts.Clipped];
  assert.deepEqual(states(parts), [clipped, hidden, hidden, clipped, hidden, hidden, drawn, drawn, drawn]);
  // The two boxes below share one group, with the top box's inside as its hole.
  assert.equal(parts.groups.length, 1);
  assert.deepEqual(parts.groups[0].members, [0, 3]);
  const [hole] = parts.groups[0].holes;
  assert.ok(hole[0] > 100 && hole[2] < 400 && hole[1] > 300 && hole[3] < 420, `hole ${hole}`);
  // What is copied of the group is its extent less the hole: the ring of the outlines.
  const { area, pieces } = parts.groupArea(0, stage);
  const size = (r) => (r[2] - r[0]) * (r[3] - r[1]);
  assert.equal(pieces.reduce((sum, p) => sum + size(p), 0), size(area) - size(hole));
});

test('nothing is left out under what lets it show through, or beside a rounded corner', () => {
  const cases = [
    ['a see-through card on top', [...card(100, 300), ...card(100, 300, SEETHROUGH)], [0, 1, 2]],
    // A dot just inside the top card's rounded corner, where the card draws nothing.
    ['a dot at the rounded corner', [1, 0, 0, 1, 1, 3, 103, 303, 2, 2, OPAQUE, 0, 0, ...card(100, 300)], [0]],
    ['a card beside the other', [...card(100, 300), ...card(500, 300)], [0, 1, 2]],
  ];
  for (const [what, commands, parts] of cases)
    for (const p of parts) assert.equal(planned(commands).state[p], Parts.Drawn, `${what}: part ${p}`);
});

test('parts off the stage are left out', () => {
  const parts = planned([...card(1400, 300), ...card(100, -500)]);
  assert.ok(states(parts).every((s) => s === Parts.Hidden));
});

test('the rectangles a set of holes leaves of an area', () => {
  const cases = [
    ['no hole', [0, 0, 10, 10], [], 100],
    ['a hole inside', [0, 0, 10, 10], [[2, 2, 8, 8]], 64],
    ['a hole on the edge', [0, 0, 10, 10], [[0, 0, 10, 5]], 50],
    ['two holes side by side', [0, 0, 10, 10], [[1, 1, 4, 9], [5, 2, 9, 8]], 100 - 24 - 24],
    ['a hole partly outside', [0, 0, 10, 10], [[5, 5, 20, 20]], 75],
    ['a hole covering all', [0, 0, 10, 10], [[-1, -1, 11, 11]], 0],
  ];
  for (const [what, area, holes, left] of cases) {
    const pieces = uncovered(area, holes);
    const size = (r) => (r[2] - r[0]) * (r[3] - r[1]);
    const meet = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    assert.equal(pieces.reduce((sum, p) => sum + size(p), 0), left, what);
    for (const p of pieces) {
      assert.ok(p[0] >= area[0] && p[1] >= area[1] && p[2] <= area[2] && p[3] <= area[3], `${what}: ${p} outside`);
      assert.ok(!holes.some((h) => meet(p, h)), `${what}: ${p} in a hole`);
      assert.ok(!pieces.some((q) => q !== p && meet(p, q)), `${what}: ${p} overlaps another piece`);
    }
  }
});

test('what changed between two frames: nothing, a moved card (where it was and is), another list', () => {
  const before = planned(card(100, 300)), commands = Float64Array.from(card(100, 300));
  const same = planned(card(100, 300));
  assert.ok(same.changedSince(before, commands, commands)[0] === Infinity);
  const moved = planned(card(140, 300));
  const box = moved.changedSince(before, Float64Array.from(card(140, 300)), commands);
  assert.ok(box[0] < 100 && box[2] > 440 && box[1] < 300 && box[3] > 420, `box ${box}`);
  assert.equal(planned([...card(100, 300), ...card(500, 300)]).changedSince(before, commands, commands), null);
});
