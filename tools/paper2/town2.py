"""かみお町, the made-up town of the second paper's 第3問: one landscape in metres (x east,
y north) that the topographic map, the old map, the cross-sections and the bird's-eye view
all draw from, so that they always agree.  Random texture comes from a fixed seed."""
import math

import numpy as np

W, H = 3000.0, 1700.0
HILL = (2450.0, 1350.0, 165.0, 380.0, 330.0)     # x, y, height, spread east-west, north-south
KNOLL = (550.0, 950.0, 42.0, 200.0)              # x, y, height, spread


def river_x(y):
    """The みお川 today: it comes in at the north edge and leaves at the south edge."""
    return 1450.0 + 120.0 * np.sin(np.asarray(y) / 300.0)


def old_loop(y):
    """How far west the river swung before it was straightened (only between y 300 and 1000).
    Squared, so that the bend leaves and rejoins today's course smoothly, as a meander does,
    not at an angle."""
    y = np.asarray(y, dtype=float)
    inside = (y > 300) & (y < 1000)
    return np.where(inside, 330.0 * np.sin(np.pi * (y - 300) / 700.0) ** 2, 0.0)


def old_river_x(y):
    return river_x(y) - old_loop(y)


def height(x, y):
    x, y = np.asarray(x, dtype=float), np.asarray(y, dtype=float)
    hx, hy, hh, sx, sy = HILL
    kx, ky, kh, ks = KNOLL
    plain = 8.0 + 0.014 * y
    hill = hh * np.exp(-((x - hx) ** 2 / (2 * sx ** 2) + (y - hy) ** 2 / (2 * sy ** 2)))
    knoll = kh * np.exp(-((x - kx) ** 2 + (y - ky) ** 2) / (2 * ks ** 2))
    valley = -3.0 * np.exp(-((x - river_x(y)) ** 2) / (2 * 90.0 ** 2))
    return plain + hill + knoll + valley


def grid(step=10.0):
    xs = np.arange(0, W + step, step)
    ys = np.arange(0, H + step, step)
    gx, gy = np.meshgrid(xs, ys)
    return gx, gy, height(gx, gy)


def profile(p, q, n=300):
    """Distances from p (metres) and heights along the straight line p-q."""
    t = np.linspace(0, 1, n)
    x = p[0] + (q[0] - p[0]) * t
    y = p[1] + (q[1] - p[1]) * t
    d = t * math.hypot(q[0] - p[0], q[1] - p[1])
    return d, height(x, y)


RAIL_Y0, RAIL_SLOPE = 650.0, 0.03


def rail_y(x):
    return RAIL_Y0 + RAIL_SLOPE * (np.asarray(x) - 1500.0)


STATION = (1000.0, float(rail_y(1000.0)) + 35)
OLD_ROAD_Y = 1000.0                 # the east-west road both maps show, over a bridge
BYPASS_Y = 260.0                    # the bypass, built after the old map, over its own bridge
MAIN_ROAD_X = (900.0, 0.05)         # the north-south road: x = 900 + 0.05 y


def main_road_x(y):
    return MAIN_ROAD_X[0] + MAIN_ROAD_X[1] * np.asarray(y)


CITY_HALL = (1110.0, 540.0)
POST_OFFICE = (840.0, 560.0)
SCHOOL = (640.0, 420.0)
NEW_SCHOOL = (1160.0, 800.0)
SHRINE = (KNOLL[0], KNOLL[1])
TEMPLE = (1900.0, 1150.0)
FACTORY = (2150.0, 330.0)
SUMMIT = (HILL[0], HILL[1])
SECTION_X = (150.0, 950.0)          # the ends of the cross-section line X-Y
SECTION_Y = (2950.0, 1350.0)
# the hazard question's four points; A stands on the old course the 解説 says it does
POINTS = {"A": (float(old_river_x(710.0)), 710.0),
          "B": (620.0, 1010.0),
          "C": (2200.0, 1150.0),
          "D": (2000.0, 820.0)}
# the bird's-eye view: where the viewer stands and looks (four arrows, カ is the one drawn)
# カ stands a little east of the middle, clear of the river where it leaves the map.
VIEWS = {"カ": ((1600.0, 40.0), 90.0), "キ": ((2960.0, 850.0), 180.0),
         "ク": ((1500.0, 1660.0), 270.0), "ケ": ((40.0, 850.0), 0.0)}
VIEW = "カ"


def houses(area, n, seed, avoid_river=True, river=river_x):
    """n house positions inside area (x0, y0, x1, y1), clear of the river, the rail and
    the roads."""
    rng = np.random.default_rng(seed)
    out = []
    x0, y0, x1, y1 = area
    while len(out) < n:
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if avoid_river and abs(x - float(river(y))) < 70:
            continue
        if abs(y - float(rail_y(x))) < 30 or abs(x - float(main_road_x(y))) < 30:
            continue
        if abs(y - OLD_ROAD_Y) < 25:
            continue
        out.append((x, y))
    return out
