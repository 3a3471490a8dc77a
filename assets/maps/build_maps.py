#!/usr/bin/env python3
"""Writes the four level maps (Tiled 1.8 JSON) from the level descriptions below.

Run from anywhere:  python3 assets/maps/build_maps.py
The JSON files it writes are committed and are what the game reads; edit a
level here (or in Tiled) and run `levelcheck` on the result.

Units are pixels, y down; a tile is 16 px. `solid` adds a collider and paints
the Front layer under it, so what the player sees is what is solid.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep assets/ free of caches (the forge watches it)
from tiled_json import map_json, object_json, object_layer_json, tile_layer_json

TILE = 16
HERE = os.path.dirname(os.path.abspath(__file__))

# Tile indices of the shared tileset (gid = index + 1).
IRON, FLOOR, BRICK, COPPER, HAZARD, GIRDER, PIPE_H, PIPE_V = range(0, 8)
CONCRETE, GRATING, WOOD, BRASS, DARK_IRON, CHAIN, RIVETS, STONE = range(8, 16)
F_WALL, F_WINDOW, F_BOILER, F_PIPES, F_LATTICE, F_BRICK, F_GAUGE, F_VENT = range(16, 24)
F_LAMP, F_SHELF, F_FURNACE, F_COG, F_CHAINS, F_DUCTS, F_DARK, F_ARCH = range(24, 32)
HULL, DECK, RAIL, CANVAS, PORTHOLE, RIGGING, MAST, COPPER_HULL = range(32, 40)
PROPELLER, CLOUD, CABIN, ROPE, SAIL, LANTERN, CRATE, FLAG = range(40, 48)
DOCK_STONE, DOCK_PLANKS, WATER, CRANE, WAREHOUSE, WH_WINDOW, BARREL, CONTAINER = range(48, 56)
TEST_SOLID, TEST_PLATFORM, TEST_HAZARD, TEST_ZONE, TEST_BACK = range(56, 61)

OBJECT_LAYERS = ("Collider", "Trigger", "Move", "Point", "PassThrough")


class Level:
    def __init__(self, name, width_tiles, height_tiles, back=True):
        self.name = name
        self.w = width_tiles
        self.h = height_tiles
        self.front = [[0] * width_tiles for _ in range(height_tiles)]
        self.back = [[0] * width_tiles for _ in range(height_tiles)] if back else None
        self.objects = {layer: [] for layer in OBJECT_LAYERS}

    # --- painting -------------------------------------------------------
    def _cells(self, x, y, w, h):
        for ty in range(max(0, y // TILE), min(self.h, -(-(y + h) // TILE))):
            for tx in range(max(0, x // TILE), min(self.w, -(-(x + w) // TILE))):
                yield tx, ty

    def paint(self, x, y, w, h, tile, top=None):
        """Front tiles over a rectangle; `top` paints its first row."""
        first_row = y // TILE
        for tx, ty in self._cells(x, y, w, h):
            self.front[ty][tx] = (top if top is not None and ty == first_row else tile) + 1

    def paint_back(self, x, y, w, h, pattern):
        """Back tiles over a rectangle; pattern(tx, ty) gives a tile or None."""
        for tx, ty in self._cells(x, y, w, h):
            tile = pattern(tx, ty)
            self.back[ty][tx] = 0 if tile is None else tile + 1

    def clear_front(self, x, y, w, h):
        for tx, ty in self._cells(x, y, w, h):
            self.front[ty][tx] = 0

    # --- objects --------------------------------------------------------
    def _add(self, layer, x, y, w=0, h=0, type_="", name="", point=False):
        self.objects[layer].append(dict(x=x, y=y, width=w, height=h, type=type_, name=name,
                                        point=point))

    def solid(self, x, y, w, h, tile=IRON, top=None):
        self._add("Collider", x, y, w, h)
        self.paint(x, y, w, h, tile, top)

    def platform(self, x, y, w, h=16, tile=GRATING):
        self._add("PassThrough", x, y, w, h)
        self.paint(x, y, w, min(h, TILE), tile)

    def trigger(self, type_, name, x, y, w, h):
        self._add("Trigger", x, y, w, h, type_, name)

    def camera(self, zone_type, x, y, w, h):
        self.trigger("Camera", str(zone_type), x, y, w, h)

    def zone(self, x, y, w, h):
        self.trigger("Zone", "", x, y, w, h)

    def end(self, x, y, w, h):
        self.trigger("EndLevel", "", x, y, w, h)

    def move(self, direction, speed, x, y, w, h):
        self._add("Move", x, y, w, h, direction, str(speed))

    def point(self, type_, name, x, y):
        self._add("Point", x, y, 0, 0, type_, name, point=True)

    def spawn(self, x, y):
        self.point("SpawnPlayer", "", x, y)

    def enemy(self, kind, x, y):
        self.point("Enemy", str(kind), x, y)

    def bonus(self, kind, x, y):
        self.point("Bonus", str(kind), x, y)

    def box(self, x, y):
        self.point("Box", "", x, y)

    def box_wall(self, x, floor):
        """Two boxes stacked on the floor: a breakable wall one jump high."""
        self.box(x, floor - 16)
        self.box(x, floor - 32)

    def belt(self, x, floor, segments, direction, speed=100):
        """Conveyor pictures on the floor's top row and the zone that carries."""
        for i in range(segments):
            self.point("Conveyor", "", x + 16 * i, floor)
        self.move(direction, speed, x, floor - 32, 16 * segments, 32)

    def jet(self, x, floor):
        self.trigger("Jet", "", x, floor - 32, 16, 32)

    def press(self, x, floor, ceiling_bottom, height=64, width=32):
        """A press hanging from a mount that reaches down from the ceiling."""
        top = floor - height
        self.solid(x, ceiling_bottom, width, top - ceiling_bottom, GIRDER)
        self.point("Press", "", x, top)

    def lift(self, x, top, floor, speed=450, width=32):
        """A column of rising air from the floor up to `top`."""
        self.move("UP", speed, x, top, width, floor - top)

    # --- output ---------------------------------------------------------
    def to_json(self):
        layers = [("tile", "Front", self.front)]
        if self.back is not None:
            layers.append(("tile", "Back", self.back))
        # Enemy points bind to the first trigger that holds them, so the small
        # zones come before the camera zones that enclose them.
        triggers = self.objects["Trigger"]
        self.objects["Trigger"] = ([t for t in triggers if t["type"] != "Camera"] +
                                   [t for t in triggers if t["type"] == "Camera"])
        layers += [("objects", name, self.objects[name]) for name in OBJECT_LAYERS]
        next_object = 1
        layer_texts = []
        for layer_id, (kind, name, content) in enumerate(layers, start=1):
            if kind == "tile":
                layer_texts.append(tile_layer_json(layer_id, name, content, self.w, self.h))
            else:
                texts = []
                for o in content:
                    texts.append(object_json(next_object, o))
                    next_object += 1
                layer_texts.append(object_layer_json(layer_id, name, texts))
        return map_json(self, layer_texts, len(layers) + 1, next_object)


# --- back-layer patterns ------------------------------------------------------

def factory_back(tx, ty):
    if ty % 12 == 4 and tx % 10 in (3, 4):
        return F_WINDOW
    if ty % 12 == 9 and tx % 24 == 7:
        return F_LAMP
    if tx % 32 in (12, 13) and ty % 6 != 0:
        return F_BOILER if ty % 12 > 6 else F_PIPES
    if tx % 16 == 0:
        return F_LATTICE
    if ty % 20 == 14 and tx % 20 in (15, 16):
        return F_GAUGE
    return F_WALL


def works_back(tx, ty):
    if tx % 8 == 2 and ty % 4 == 1:
        return F_VENT
    if tx % 20 in (9, 10) and ty % 8 == 3:
        return F_COG
    return F_BRICK if ty % 2 else F_DUCTS if tx % 12 == 0 else F_BRICK


def warehouse_back(tx, ty):
    if ty % 10 == 3 and tx % 9 in (2, 3):
        return WH_WINDOW
    if tx % 30 == 20:
        return CRANE
    return WAREHOUSE


def hull_back(tx, ty):
    if ty % 9 == 4 and tx % 12 in (5, 6):
        return PORTHOLE
    if tx % 20 == 0:
        return MAST
    if ty % 18 == 11 and tx % 16 == 9:
        return LANTERN
    return CABIN if ty % 18 < 9 else HULL


def test_back(tx, ty):
    return TEST_BACK


def sky(tx, ty):
    return None


# --- Level1: factories to the docks -----------------------------------------

def build_level1():
    m = Level("Level1", 656, 76)
    W, H = m.w * TILE, m.h * TILE
    ground = 752
    works = 272
    m.paint_back(0, 0, 6400, H, factory_back)
    m.paint_back(1312, 48, 1664, 704, works_back)
    m.paint_back(6400, 0, W - 6400, H, warehouse_back)
    m.paint_back(6400, 48, W - 6400, 464, sky)  # the docks open to the sky

    # Frame: ceiling and end walls.
    m.solid(0, 0, W, 48, DARK_IRON)
    m.solid(0, 48, 32, H - 48, BRICK)
    m.solid(10432, 48, 64, H - 48, BRICK)

    # Hall A: the player starts high on the left and drops down a stair of
    # ledges to the ground hall (the first elevator then comes down to him).
    m.solid(32, works, 160, ground - works, BRICK, top=FLOOR)
    m.solid(192, 400, 128, ground - 400, BRICK, top=FLOOR)
    m.solid(320, 528, 128, ground - 528, BRICK, top=FLOOR)
    m.solid(448, 656, 128, ground - 656, BRICK, top=FLOOR)
    m.spawn(112, works)
    m.solid(32, ground, 1216, H - ground, IRON, top=FLOOR)
    m.camera(2, 576, 400, 672, 368)
    m.zone(640, 656, 256, 112)
    m.enemy(0, 704, 704)
    m.enemy(3, 832, ground)
    m.box_wall(960, ground)
    m.platform(976, 672, 64)
    m.platform(1056, 608, 64)
    m.bonus(1, 1080, 592)
    m.belt(1040, ground, 6, "RIGHT")

    # First elevator shaft (x 1248..1312): support under the lowest stop.
    m.solid(1248, 768, 64, H - 768, IRON)

    # Upper works at y 272, with a closed hall beneath.
    m.solid(1312, works, 1664, 64, IRON, top=FLOOR)
    m.solid(1312, 336, 32, ground - 336, BRICK)
    m.solid(2944, 336, 32, ground - 336, BRICK)
    m.solid(1344, ground, 1600, H - ground, IRON)
    m.platform(1696, 208, 64)
    m.platform(1792, 160, 64)
    m.box(1824, 144)
    m.camera(3, 1632, 48, 480, 240)
    m.box_wall(1936, works)
    m.box(1968, works - 16)
    m.camera(6, 2112, 80, 384, 208)
    m.zone(2176, 176, 256, 112)
    m.enemy(1, 2240, 224)
    m.enemy(4, 2304, works)
    m.enemy(6, 2384, works)

    # Second elevator shaft (x 2976..3040).
    m.solid(2976, 768, 64, H - 768, IRON)

    # Ground factory B.
    m.solid(3040, ground, 3360, H - ground, IRON, top=FLOOR)
    m.camera(7, 3328, 560, 384, 208)
    m.enemy(2, 3440, 656)
    m.enemy(7, 3536, ground)
    m.enemy(5, 3632, ground)
    m.jet(3872, ground)
    m.solid(3920, 576, 128, 64, GIRDER, top=RIVETS)
    m.box(3984, 560)
    m.box(4016, 560)
    m.camera(1, 4160, 560, 320, 208)
    m.press(4288, ground, 48)
    m.lift(4640, 400, ground)
    m.solid(4672, 496, 160, 64, GIRDER, top=RIVETS)
    m.box(4752, 480)
    m.platform(5024, 688, 64)
    m.platform(5104, 624, 64)
    m.platform(5184, 560, 64)
    m.box(5216, 544)
    m.belt(5376, ground, 8, "LEFT")
    m.box_wall(5696, ground)

    # The docks step down towards the water, over pits open to the bottom.
    m.solid(6400, 848, 640, H - 848, DOCK_STONE, top=DOCK_PLANKS)
    m.solid(7088, 944, 704, H - 944, DOCK_STONE, top=DOCK_PLANKS)
    m.camera(4, 7152, 592, 864, 464)
    m.zone(7280, 848, 256, 112)
    m.enemy(8, 7440, 944)
    m.enemy(3, 7344, 944)
    m.solid(7840, 1040, 640, H - 1040, DOCK_STONE, top=DOCK_PLANKS)
    m.box_wall(8192, 1040)
    m.solid(8528, 1104, 1904, H - 1104, DOCK_STONE, top=DOCK_PLANKS)
    m.platform(8768, 1040, 64, tile=DOCK_PLANKS)
    m.box(8800, 1024)

    # The tank's arena and the exit right behind it.
    m.camera(5, 9549, 667, 806, 453)
    m.point("Boss", "", 10272, 1104)
    m.end(10355, 1008, 77, 96)
    return m


# --- Level2: the flagship, up to the top deck -------------------------------

def build_level2():
    m = Level("Level2", 360, 156)
    W, H = m.w * TILE, m.h * TILE
    hold, mid, top = 2400, 1600, 416
    m.paint_back(0, 464, W, H - 464, hull_back)
    m.paint_back(1600, 288, 1024, 176, hull_back)

    m.solid(0, 0, 32, H, HULL)
    m.solid(5656, 0, W - 5656, H, HULL)
    # Hold deck (left of the first shaft) and lower hold (right of it).
    m.solid(32, hold, 2592, H - hold, HULL, top=DECK)
    m.solid(2688, hold, 1920, H - hold, HULL, top=DECK)
    m.solid(4672, hold, 984, H - hold, HULL, top=DECK)
    m.solid(2624, 2416, 64, H - 2416, COPPER_HULL)
    m.solid(4608, 2416, 64, H - 2416, COPPER_HULL)
    m.solid(32, 2048, 2592, 64, HULL)  # hold ceiling

    m.spawn(96, hold)
    # Tall zones start inside the hold's ceiling, so no edge hangs just
    # above a walkable top.
    a_top, b_top, c_top = hold + 16 - 208, hold + 16 - 288, 2064
    m.camera(1, 192, a_top, 256, 208)
    m.bonus(3, 400, hold - 16)
    m.camera(5, 448, b_top, 384, 288)
    m.belt(640, hold, 8, "RIGHT")
    m.camera(3, 832, a_top, 256, 208)
    m.zone(880, 2304, 160, 112)
    m.enemy(0, 928, 2352)
    m.enemy(3, 992, hold)
    m.camera(2, 1088, c_top, 384, hold + 16 - c_top)
    m.jet(1200, hold)
    m.solid(1248, 2208, 128, 64, COPPER_HULL, top=DECK)
    m.bonus(1, 1296, 2192)
    m.camera(4, 1472, a_top, 256, 208)
    m.press(1600, hold, 2112)
    m.camera(14, 1728, c_top, 192, hold + 16 - c_top)
    m.box_wall(1824, hold)
    m.camera(16, 1920, a_top, 192, 208)
    m.zone(1952, 2304, 128, 112)
    m.enemy(1, 1984, 2352)
    m.enemy(4, 2048, hold)
    m.camera(6, 2112, b_top, 256, 288)
    m.platform(2176, 2336, 64, tile=DECK)
    m.platform(2240, 2272, 64, tile=DECK)
    m.box(2272, 2256)

    # Lower hold: a side deck with a reward, reached across the first shaft.
    for i, t in enumerate((7, 8, 9, 10, 12, 13)):
        m.camera(t, 2944 + 176 * i, a_top, 176, 208)
    m.camera(24, 2944 + 176 * 6, hold + 16 - 384, 176, 384)
    m.camera(31, 2944 + 176 * 7, hold + 16 - 384, 176, 384)
    m.bonus(4, 4000, hold - 16)
    for i, t in enumerate((15, 18, 23, 25)):
        m.camera(t, 4928 + 144 * i, b_top, 144, 288)
    m.camera(21, 4928 + 144 * 4, hold + 16 - 384, 144, 384)
    m.box(5200, hold - 16)

    # Mid deck between the shafts.
    m.solid(2688, mid, 1920, 48, HULL, top=DECK)
    m.solid(2688, 1152, 1920, 64, HULL)  # mid-deck ceiling
    ma, mb, mc = mid + 16 - 208, mid + 16 - 288, mid + 16 - 384
    m.bonus(6, 2760, mid - 16)
    m.camera(11, 2944, mc, 192, 384)
    m.camera(19, 3136, ma, 192, 208)
    m.zone(3168, 1504, 128, 112)
    m.enemy(6, 3200, mid)
    m.enemy(7, 3264, mid)
    m.camera(22, 3360, mb, 384, 288)
    m.enemy(2, 3456, 1440)
    m.enemy(5, 3552, mid)
    m.enemy(8, 3648, mid)
    m.camera(27, 3776, mb, 256, 288)
    m.lift(3840, 1344, mid)
    m.solid(3872, 1440, 128, 64, COPPER_HULL, top=DECK)
    m.bonus(5, 3920, 1424)
    m.camera(28, 4032, mc, 192, 384)
    m.press(4128, mid, 1216)
    m.camera(26, 4224, ma, 128, 208)
    m.platform(4256, 1536, 64, tile=DECK)

    # Lookout deck at the top stop of the first shaft.
    m.solid(1600, top, 1024, 48, HULL, top=DECK)
    m.camera(29, 1664, top + 16 - 288, 192, 288)
    m.camera(32, 1856, top + 16 - 384, 192, 384)
    m.camera(17, 2048, top + 16 - 384, 160, 384)
    m.camera(20, 2208, top + 16 - 384, 160, 384)
    m.bonus(2, 1760, top - 16)

    # Top deck: the hover boss's arena and the exit.
    m.solid(4672, top, 984, 48, HULL, top=DECK)
    m.bonus(7, 4700, top - 16)
    m.camera(30, 4786, 12, 806, 453)
    m.point("Boss", "", 5189, 180)
    m.end(5592, 336, 64, 80)
    return m


# --- Level3: a climb up the dock cranes -------------------------------------

def build_level3():
    m = Level("Level3", 64, 192)
    W, H = m.w * TILE, m.h * TILE
    m.paint_back(0, 0, W, H, warehouse_back)
    m.paint_back(0, 0, W, 320, sky)

    m.solid(0, 0, 32, H, DOCK_STONE)
    m.solid(992, 0, 32, H, DOCK_STONE)
    m.solid(800, 0, 32, 2720, CRANE)  # the climb's right wall above the alcove
    floors = [2976, 2592, 2336, 2080, 1824, 1568, 1312, 1056, 800, 544, 288]
    m.solid(32, floors[0], 960, H - floors[0], DOCK_STONE, top=DOCK_PLANKS)
    m.solid(832, 2656, 160, 64, DOCK_STONE)  # alcove roof
    m.spawn(928, floors[0])

    # Camera boundaries lie inside the slabs that the two lifts pierce.
    m.camera(1, 13, 2112, 806, 944)
    m.camera(1, 13, 1088, 806, 1024)
    m.camera(1, 13, 32, 806, 1056)

    # Ground hall: a jet to a box ledge (optional), the stack up on the right.
    m.jet(96, floors[0])
    m.solid(128, 2784, 128, 64, CRANE, top=DOCK_PLANKS)
    m.box(176, 2768)
    m.box(208, 2768)
    m.belt(352, floors[0], 8, "RIGHT")
    for y in (2912, 2848, 2784, 2720, 2656):
        m.platform(704, y, 64, tile=DOCK_PLANKS)

    # Each slab leaves an opening on alternating sides; the way up through it
    # is a stack of pass-through planks or, across a camera boundary, a lift.
    openings = {2592: 704, 2336: 32, 2080: 704, 1824: 32, 1568: 704, 1312: 32,
                1056: 704, 800: 32, 544: 704, 288: 32}
    for f in floors[1:]:
        ox = openings[f]
        if ox > 32:
            m.solid(32, f, ox - 32, 64, DOCK_STONE, top=DOCK_PLANKS)
        if ox + 64 < 800:
            m.solid(ox + 64, f, 800 - ox - 64, 64, DOCK_STONE, top=DOCK_PLANKS)
    m.platform(704, 2592, 64, tile=DOCK_PLANKS)

    def stack(x, floor, up):
        for k in range(1, 5):
            m.platform(x, floor - k * up // 4, 64, tile=DOCK_PLANKS)

    stack(32, 2592, 256)    # 2592 -> 2336 through the opening at x 32
    m.lift(704, 1984, 2336)  # 2336 -> 2080 across the first camera boundary
    stack(32, 2080, 256)
    stack(704, 1824, 256)
    stack(32, 1568, 256)
    m.lift(704, 960, 1312)   # 1312 -> 1056 across the second boundary
    stack(32, 1056, 256)
    stack(704, 800, 256)
    stack(32, 544, 256)

    m.zone(256, 2240, 256, 112)
    m.enemy(0, 320, 2288)
    m.enemy(3, 384, 2336)
    m.enemy(6, 448, 2336)
    m.belt(192, 1824, 8, "LEFT")
    m.press(480, 1824, 1632)
    m.zone(224, 1472, 384, 112)
    m.enemy(1, 288, 1520)
    m.enemy(4, 448, 1568)
    m.enemy(7, 544, 1568)
    m.box_wall(384, 1056)
    m.zone(224, 448, 384, 112)
    m.enemy(2, 288, 496)
    m.enemy(5, 416, 544)
    m.enemy(8, 544, 544)
    m.end(368, 208, 64, 80)
    return m


# --- LevelTest: one corridor of every mechanic and every enemy kind --------

def build_level_test():
    m = Level("LevelTest", 272, 36, back=False)
    W, H = m.w * TILE, m.h * TILE
    floor = 480
    m.solid(0, 0, W, 64, TEST_SOLID)
    m.solid(0, 64, 32, floor - 64, TEST_SOLID)
    m.solid(4320, 64, 32, floor - 64, TEST_SOLID)
    m.solid(0, floor, 640, H - floor, TEST_SOLID)
    m.solid(704, floor, W - 704, H - floor, TEST_SOLID)

    m.spawn(96, floor)
    m.bonus(1, 256, 448)
    m.solid(384, 432, 64, 48, TEST_SOLID)
    m.solid(512, 416, 64, 64, TEST_SOLID)
    m.platform(752, 432, 64, 8, TEST_PLATFORM)
    m.platform(832, 384, 64, 8, TEST_PLATFORM)
    m.box(928, 464)
    m.box(960, 464)
    m.box(960, 448)
    m.belt(1056, floor, 8, "RIGHT")
    m.belt(1232, floor, 8, "LEFT")
    m.lift(1392, 128, floor)
    m.solid(1424, 224, 96, 32, TEST_SOLID)
    m.move("DOWN", 300, 1488, 288, 32, 192)
    m.jet(1584, floor)
    m.solid(1616, 320, 96, 32, TEST_SOLID)
    m.press(1760, floor, 64)
    for i in range(10):
        m.solid(1856 + 192 * i, 64, 32, 368, TEST_SOLID)
    for i in range(9):
        m.zone(1888 + 192 * i, 368, 160, 128)
        m.enemy(i, 1968 + 192 * i, 416 if i < 3 else floor)
    m.camera(1, 3616, 272, 320, 224)
    m.enemy(6, 3776, floor)
    m.solid(3936, 64, 32, 368, TEST_SOLID)
    m.zone(4000, 368, 128, 128)
    m.enemy(9, 4064, floor)
    m.solid(4160, 64, 32, 368, TEST_SOLID)
    m.end(4224, 400, 64, 80)
    return m


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else HERE
    for build in (build_level1, build_level2, build_level3, build_level_test):
        level = build()
        path = os.path.join(out_dir, level.name + ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(level.to_json())
        print(f"{path}: {level.w} x {level.h} tiles")


if __name__ == "__main__":
    main()
