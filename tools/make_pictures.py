#!/usr/bin/python3
"""Draw the program's pictures into content/.

  background.gif     window backdrop, 794 x 567, 256-colour palette
  background@2x.png  the same backdrop drawn at 1588 x 1134 for dense screens, in the
                     palette of background.gif
  mark.ico           red "correct" ring: 32x32/4bpp, 16x16/4bpp, 32x32/8bpp
  mark@2x.png        the 32x32/8bpp ring drawn at 64 x 64, index 0 transparent
  icons/varn-N.png   desktop icons, N = 48, 64, 128, 256

The 2x pictures are PNG: deflate packs the large backdrop far tighter than GIF's
LZW, Qt reads PNG without a plug-in, and one 64 x 64 image needs no icon
container (mark.ico keeps its bytes).

All randomness comes from fixed seeds (numpy's legacy RandomState keeps its
stream stable across numpy releases), and PNG/GIF output carries no
timestamps, so a second run writes the same bytes.
"""

import math
import pathlib
import struct

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"


# --------------------------------------------------------------------------
# Background


def draw_background(scale):
    """The backdrop as float RGB at `scale` times its 794 x 567 size.

    Everything is laid out in 1x pixels and sampled at the centres of the
    output pixels, so the 2x picture is the same drawing, not an enlargement.
    """
    w, h = 794 * scale, 567 * scale
    rng = np.random.RandomState(20240401)
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    # Output pixel centres in 1x pixel coordinates.
    x1 = (x + 0.5) / scale - 0.5
    y1 = (y + 0.5) / scale - 0.5

    # Cream washi base with soft diagonal bands drifting between three
    # pastel tints; kept pale so black label text stays easy to read.
    base = np.array([250.0, 246.0, 236.0])
    tints = np.array([
        [252.0, 236.0, 238.0],  # sakura
        [236.0, 246.0, 240.0],  # mint
        [236.0, 242.0, 250.0],  # sky
    ])
    d = (x1 + y1 * 0.9) / 150.0
    img = np.empty((h, w, 3))
    img[:] = base
    for k, tint in enumerate(tints):
        weight = 0.5 + 0.5 * np.cos(2 * np.pi * (d / 3.0 - k / 3.0))
        weight = weight ** 3 * 0.75
        img += (tint - base) * weight[..., None]

    # Washi fibres: pale wandering strands, blurred so they read as texture
    # in the paper rather than as marks on it. No pixel grain: it would only
    # defeat the GIF compression.
    fib = Image.new("L", (w, h), 128)
    fd = ImageDraw.Draw(fib)
    offset = (scale - 1) / 2  # a 1x pixel centre among the output pixels
    for _ in range(450):
        px, py = rng.uniform(-20, w / scale + 20), rng.uniform(-20, h / scale + 20)
        ang = rng.uniform(0, 2 * np.pi)
        seg = rng.randint(5, 12)
        step = rng.uniform(3, 7)
        shade = int(rng.choice([108, 150, 160, 168]))
        pts = [(px, py)]
        for _ in range(seg):
            ang += rng.normal(0, 0.2)
            px += math.cos(ang) * step
            py += math.sin(ang) * step
            pts.append((px, py))
        fd.line([(u * scale + offset, v * scale + offset) for u, v in pts],
                fill=shade, width=scale)
    fib = fib.filter(ImageFilter.GaussianBlur(0.8 * scale))
    fibres = (np.asarray(fib, dtype=np.float64) - 128.0) / 128.0
    img += fibres[..., None] * 55.0

    # A faint square grid, like squared exam paper.
    grid = ((x // scale % 28) < 1) | ((y // scale % 28) < 1)
    img[grid] -= np.array([7.0, 6.0, 3.0])
    return Image.fromarray(np.uint8(np.clip(np.round(img), 0, 255)), "RGB")


def make_background():
    # The whole picture spans only a narrow pastel range, so 256 colours
    # hold its gradients without visible steps; dithering would just add
    # noise and triple the file size.
    pal = draw_background(1).quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                                      dither=Image.Dither.NONE)
    pal.save(CONTENT / "background.gif", optimize=False)
    # The 2x picture takes the 1x palette, so both show the same colours: each
    # colour goes to its nearest palette entry (Pillow's own mapping into a
    # given palette is coarse enough to band these gradients).
    rgb = np.asarray(draw_background(2))
    colours, where = np.unique(rgb.reshape(-1, 3), axis=0, return_inverse=True)
    palette = np.array(pal.getpalette()[:768], dtype=np.float64).reshape(-1, 3)
    dist = ((colours[:, None, :].astype(np.float64) - palette[None, :, :]) ** 2).sum(axis=2)
    idx = dist.argmin(axis=1)[where].reshape(rgb.shape[:2]).astype(np.uint8)
    sharp = Image.fromarray(idx, "P")
    sharp.putpalette(pal.getpalette()[:768])
    sharp.save(CONTENT / "background@2x.png", optimize=True)


# --------------------------------------------------------------------------
# Hand-drawn ring, shared by mark.ico and the desktop icons


def ring_layers(size, cx, cy, radius, width):
    """Rasterise a brush-drawn ring at `size` x `size`.

    Returns (coverage, tone), float arrays in 0..1: coverage is where ink
    lies; tone is how heavy it is (the stroke starts wet and dries a little,
    and where the end crosses the start the ink doubles up).
    """
    cover = Image.new("L", (size, size), 0)
    tone = Image.new("L", (size, size), 0)
    head = Image.new("L", (size, size), 0)
    tail = Image.new("L", (size, size), 0)
    dc, dt = ImageDraw.Draw(cover), ImageDraw.Draw(tone)
    dh, dl = ImageDraw.Draw(head), ImageDraw.Draw(tail)

    start = math.radians(-115)
    sweep = 2 * math.pi + 0.75       # overshoot past the start, as a pen does
    steps = max(200, int(sweep * radius / (width * 0.08)))
    for i in range(steps + 1):
        s = i / steps
        th = start - s * sweep
        r = radius * (1 + 0.045 * math.sin(2 * th + 0.7)) * (1 + 0.2 * s ** 3)
        px = cx + r * math.cos(th) * 1.04
        py = cy + r * math.sin(th) * 0.95
        taper = min(1.0, 0.55 + s / 0.08 * 0.45) * min(1.0, 0.3 + (1 - s) / 0.2 * 0.7)
        wob = 1 + 0.12 * math.sin(5 * th + 1.3)
        half = width * 0.5 * taper * wob
        box = (px - half, py - half, px + half, py + half)
        dc.ellipse(box, fill=255)
        dt.ellipse(box, fill=int(255 * (1.0 - 0.35 * s)))
        if s < 0.12:
            dh.ellipse(box, fill=255)
        if s > 0.88:
            dl.ellipse(box, fill=255)

    c = np.asarray(cover, dtype=np.float64) / 255
    t = np.asarray(tone, dtype=np.float64) / 255
    both = (np.asarray(head) > 0) & (np.asarray(tail) > 0)
    t = np.where(both, np.minimum(1.0, t + 0.45), t)
    return c, t


def box_down(a, f):
    h, w = a.shape
    return a.reshape(h // f, f, w // f, f).mean(axis=(1, 3))


INK_LIGHT = np.array([238.0, 64.0, 56.0])
INK_DARK = np.array([168.0, 8.0, 22.0])


def ink_colour(tone):
    return INK_LIGHT + (INK_DARK - INK_LIGHT) * np.clip(tone, 0, 1)[..., None]


# --------------------------------------------------------------------------
# mark.ico


def ring_icon(px, levels, scale=1):
    """Palette image of the ring at px x px: (indices, mask, palette).

    Index 0 is the transparent ground (black, masked off); 1..levels are ink
    shades from light to dark. With scale 2 the same supersampled drawing is
    averaged into twice as many pixels each way.
    """
    ss = 16
    cover, tone = ring_layers(px * ss, px * ss / 2, px * ss / 2,
                              px * ss * 0.34, px * ss * (0.17 if px >= 32 else 0.21))
    cov = box_down(cover, ss // scale)
    # Average tone over inked samples only, so edges are not washed out.
    ink_sum = box_down(tone * cover, ss // scale)
    t = np.where(cov > 0, ink_sum / np.maximum(cov, 1e-9), 0)
    solid = cov >= 0.45
    # Without alpha the edge cannot fade out, so partly covered edge pixels
    # are drawn darker instead; that outlines the ring on any desktop colour.
    t = np.where(cov < 0.85, np.minimum(1.0, t + 0.35), t)
    idx = np.where(solid, 1 + np.round(t * (levels - 1)).astype(int), 0)
    pal = [(0, 0, 0)]
    for k in range(levels):
        col = ink_colour(np.array(k / max(1, levels - 1)))
        pal.append(tuple(int(round(v)) for v in col))
    return idx.astype(np.uint8), ~solid, pal


def dib_bytes(idx, transparent, palette, bpp):
    h, w = idx.shape
    ncol = 1 << bpp
    pal = list(palette) + [(0, 0, 0)] * (ncol - len(palette))
    out = bytearray()
    xor_stride = ((w * bpp + 31) // 32) * 4
    and_stride = ((w + 31) // 32) * 4
    out += struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bpp, 0,
                       (xor_stride + and_stride) * h, 0, 0, 0, 0)
    for r, g, b in pal:
        out += bytes((b, g, r, 0))
    # Rows bottom-up, as DIBs store them.
    for row in idx[::-1]:
        line = bytearray(xor_stride)
        if bpp == 8:
            line[:w] = bytes(int(v) for v in row)
        else:
            for i in range(0, w, 2):
                line[i // 2] = (int(row[i]) << 4) | int(row[i + 1])
        out += line
    for row in transparent[::-1]:
        line = bytearray(and_stride)
        for i, t in enumerate(row):
            if t:
                line[i // 8] |= 0x80 >> (i % 8)
        out += line
    return bytes(out)


def make_mark():
    images = []
    for px, bpp, levels in ((32, 4, 6), (16, 4, 6), (32, 8, 48)):
        idx, transparent, pal = ring_icon(px, levels)
        images.append((px, bpp, dib_bytes(idx, transparent, pal, bpp)))

    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = bytearray()
    blobs = bytearray()
    for px, bpp, blob in images:
        colours = (1 << bpp) if bpp < 8 else 0
        entries += struct.pack("<BBBBHHII", px, px, colours, 0, 1, bpp,
                               len(blob), offset + len(blobs))
        blobs += blob
    (CONTENT / "mark.ico").write_bytes(head + bytes(entries) + bytes(blobs))

    # The 32x32/8bpp image drawn at 64 x 64, masked the same way.
    idx, _, pal = ring_icon(32, 48, scale=2)
    sharp = Image.fromarray(idx, "P")
    sharp.putpalette([v for rgb in pal for v in rgb])
    sharp.save(CONTENT / "mark@2x.png", optimize=True, transparency=0)


# --------------------------------------------------------------------------
# Desktop icons

M = 1024  # master size; everything below is in master pixels


def rgba_layer():
    return Image.new("RGBA", (M, M), (0, 0, 0, 0))


def answer_sheet():
    pw, ph = 560, 720
    sheet = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
    d = ImageDraw.Draw(sheet)
    d.rounded_rectangle((0, 0, pw - 1, ph - 1), radius=30,
                        fill=(253, 251, 245, 255), outline=(150, 146, 134, 255), width=6)
    # Header band and a name line.
    d.rounded_rectangle((40, 44, pw - 40, 124), radius=14, fill=(206, 224, 242, 255))
    d.rectangle((64, 74, 250, 94), fill=(96, 120, 156, 255))
    d.line((300, 96, pw - 64, 96), fill=(120, 140, 170, 255), width=8)
    # Rows of answer bubbles, one marked in each.
    marked = [2, 0, 3, 1, 2, 0]
    for r in range(6):
        yy = 190 + r * 84
        d.rectangle((52, yy - 10, 92, yy + 10), fill=(120, 116, 106, 255))
        for k in range(4):
            xx = 160 + k * 92
            box = (xx - 28, yy - 28, xx + 28, yy + 28)
            if k == marked[r]:
                d.ellipse(box, fill=(52, 56, 70, 255))
            else:
                d.ellipse(box, outline=(140, 136, 126, 255), width=7)
    return sheet


def alarm_clock(layer, cx, cy, r):
    d = ImageDraw.Draw(layer)
    navy, face = (40, 62, 108, 255), (255, 253, 246, 255)
    # Bells and legs sit behind the body.
    for side in (-1, 1):
        bx, by = cx + side * r * 0.72, cy - r * 0.78
        d.ellipse((bx - r * 0.34, by - r * 0.34, bx + r * 0.34, by + r * 0.34), fill=navy)
        lx = cx + side * r * 0.62
        d.line((lx, cy + r * 0.7, lx + side * r * 0.25, cy + r * 1.08), fill=navy, width=int(r * 0.16))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=navy)
    ri = r * 0.8
    d.ellipse((cx - ri, cy - ri, cx + ri, cy + ri), fill=face)
    for k in range(12):
        a = k * math.pi / 6
        r0 = ri * (0.72 if k % 3 == 0 else 0.8)
        d.line((cx + math.sin(a) * r0, cy - math.cos(a) * r0,
                cx + math.sin(a) * ri * 0.9, cy - math.cos(a) * ri * 0.9),
               fill=(70, 80, 100, 255), width=int(r * (0.08 if k % 3 == 0 else 0.045)))
    # Five to twelve: the exam is nearly over.
    for ang, length, wdt, col in ((-math.pi / 6 * 0.1, 0.45, 0.12, navy),
                                  (-math.pi / 6, 0.68, 0.08, navy)):
        d.line((cx, cy, cx + math.sin(ang) * ri * length, cy - math.cos(ang) * ri * length),
               fill=col, width=int(r * wdt))
    d.line((cx, cy, cx + ri * 0.55 * math.sin(2.2), cy - ri * 0.55 * math.cos(2.2)),
           fill=(214, 40, 40, 255), width=max(2, int(r * 0.03)))
    d.ellipse((cx - r * 0.08, cy - r * 0.08, cx + r * 0.08, cy + r * 0.08), fill=(214, 40, 40, 255))


def make_app_icons():
    # Sheet, slightly askew, with a soft drop shadow.
    sheet = answer_sheet().rotate(7, resample=Image.BICUBIC, expand=True)
    ox, oy = (M - sheet.width) // 2 - 70, (M - sheet.height) // 2 - 10
    shadow = Image.new("RGBA", (M, M), (0, 0, 0, 0))
    alpha = sheet.getchannel("A").point(lambda v: v * 90 // 255)
    shadow.paste((30, 30, 40, 255), (ox + 14, oy + 22), alpha)
    shadow = shadow.filter(ImageFilter.GaussianBlur(18))
    canvas = rgba_layer()
    canvas.alpha_composite(shadow)
    canvas.alpha_composite(sheet, (ox, oy))

    # The red ring over the sheet: a teacher's mark.
    cover, tone = ring_layers(M, 420, 440, 235, 64)
    col = ink_colour(tone)
    ink = np.dstack([col, cover * 235]).round().clip(0, 255).astype(np.uint8)
    canvas.alpha_composite(Image.fromarray(ink, "RGBA"))

    clock = rgba_layer()
    alarm_clock(clock, 770, 790, 170)
    cshadow = Image.new("RGBA", (M, M), (0, 0, 0, 0))
    cshadow.paste((30, 30, 40, 255), (10, 16), clock.getchannel("A").point(lambda v: v * 80 // 255))
    canvas.alpha_composite(cshadow.filter(ImageFilter.GaussianBlur(14)))
    canvas.alpha_composite(clock)

    # Resample premultiplied so transparent pixels do not bleed dark fringes.
    pre = canvas.convert("RGBa")
    (CONTENT / "icons").mkdir(parents=True, exist_ok=True)
    for n in (48, 64, 128, 256):
        small = pre.resize((n, n), Image.LANCZOS).convert("RGBA")
        small.save(CONTENT / "icons" / f"varn-{n}.png", optimize=True)


def main():
    CONTENT.mkdir(parents=True, exist_ok=True)
    make_background()
    make_mark()
    make_app_icons()
    for p in sorted(CONTENT.rglob("*")):
        if p.suffix in (".gif", ".ico", ".png"):
            print(f"{p.relative_to(CONTENT.parent)}: {p.stat().st_size} bytes")


if __name__ == "__main__":
    main()
