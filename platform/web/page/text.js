// Text in a box as the window lays it out: wrapped at the box's width (between words, inside
// a word only when it is longer than the line), as many lines as the box's height holds (the
// last ending in an ellipsis when there is more), each line aligned left, centre or right in
// the box whatever its script, read right to left when its first strong letter is, and the
// block centred in the box's height, clipped to the box.

export const FONT_FAMILIES = '"Noto Naskh Arabic", "Noto Sans", sans-serif';
const ALIGN_SHARE = [0, 0.5, 1];
const RIGHT_TO_LEFT = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;
const STRONG = /[A-Za-z\u00C0-\u024F\u0370-\u03FF\u0400-\u04FF\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;

function directionOf(text) {
  const first = text.match(STRONG);
  return first && RIGHT_TO_LEFT.test(first[0]) ? 'rtl' : 'ltr';
}

export function fontOf(size, bold = false, italic = false) {
  return `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${Math.max(size, 1)}px ${FONT_FAMILIES}`;
}

// Splits one paragraph into lines no wider than `width`.
function wrap(ctx, paragraph, width) {
  const lines = [];
  let line = '';
  for (const word of paragraph.split(/(?<=\s)/)) {
    const candidate = line + word;
    if (line === '' || ctx.measureText(candidate.trimEnd()).width <= width) {
      line = candidate;
      if (ctx.measureText(line.trimEnd()).width > width) {
        // A word longer than the line is broken between its characters.
        let part = '';
        for (const ch of line) {
          if (part !== '' && ctx.measureText(part + ch).width > width) {
            lines.push(part);
            part = '';
          }
          part += ch;
        }
        line = part;
      }
      continue;
    }
    lines.push(line.trimEnd());
    line = word;
  }
  lines.push(line.trimEnd());
  return lines;
}

// A line's height is that of the font its letters come from: Naskh's for a line with Arabic
// letters, Noto Sans's for one without (Naskh has no Latin letters).
function lineMetrics(ctx, size, arabic) {
  ctx.font = `${Math.max(size, 1)}px ${arabic ? '"Noto Naskh Arabic"' : '"Noto Sans"'}`;
  const m = ctx.measureText(arabic ? '\u0628' : 'H');
  const ascent = m.fontBoundingBoxAscent ?? size * 0.9, descent = m.fontBoundingBoxDescent ?? size * 0.3;
  return { ascent, height: ascent + descent };
}

// The lines of `text` for a box, cached by the caller under the same inputs.
export function layOut(ctx, text, width, height, size) {
  const arabicMetrics = lineMetrics(ctx, size, true), latinMetrics = lineMetrics(ctx, size, false);
  ctx.font = fontOf(size);
  let lines = [];
  for (const paragraph of text.split('\n')) lines.push(...wrap(ctx, paragraph, Math.max(width, 1)));
  const metricsOf = (line) => (RIGHT_TO_LEFT.test(line) ? arabicMetrics : latinMetrics);
  const lineHeight = Math.max(...lines.map((l) => metricsOf(l).height));
  if (lines.length > 1 && lines.length * lineHeight > height + 0.5) {
    const fit = Math.max(1, Math.floor((height + 0.5) / lineHeight));
    if (fit < lines.length) {
      let last = lines[fit - 1];
      while (last !== '' && ctx.measureText(last + '\u2026').width > width) last = [...last].slice(0, -1).join('');
      lines = lines.slice(0, fit - 1).concat([last + '\u2026']);
    }
  }
  // Each line measured as drawLayout draws it.
  ctx.textAlign = 'left';
  ctx.textBaseline = 'alphabetic';
  return lines.map((l) => {
    const direction = directionOf(l);
    ctx.direction = direction;
    return { text: l, width: ctx.measureText(l).width, direction, ...metricsOf(l) };
  });
}

// Where the lines of a laid-out text stand in its box: calls `line(line, left, baseline)`.
function placeLines(layout, x, y, width, height, align, line) {
  let top = y + (height - layout.reduce((sum, l) => sum + l.height, 0)) / 2;
  for (const l of layout) {
    line(l, x + (width - l.width) * ALIGN_SHARE[align], top + l.ascent);
    top += l.height;
  }
}

// Draws a laid-out text into the box (x, y, width, height) of the current transform.
export function drawLayout(ctx, layout, x, y, width, height, align, colour, size) {
  ctx.save();
  ctx.beginPath();
  ctx.rect(x, y, width, height);
  ctx.clip();
  ctx.font = fontOf(size);
  ctx.fillStyle = colour;
  ctx.textAlign = 'left';
  ctx.textBaseline = 'alphabetic';
  placeLines(layout, x, y, width, height, align, (line, left, baseline) => {
    ctx.direction = line.direction;
    // textAlign 'left' is the physical left edge in either direction.
    ctx.fillText(line.text, left, baseline);
  });
  ctx.restore();
}
