#!/usr/bin/env python3
"""Writes the importer's small OpenStreetMap XML fixtures, each showing a few rules, from
coordinates in metres east and north of 45 N, 10 E. Run again after changing it; the PBF forms
are made from these files by the build, with osmium."""
import math

M_PER_DEG = 6371008.8 * math.pi / 180
LAT0, LON0 = 45.0, 10.0


def lat_lon(x, y):
    return LAT0 + y / M_PER_DEG, LON0 + x / (M_PER_DEG * math.cos(math.radians(LAT0)))


class Osm:
    def __init__(self):
        self.nodes, self.ways = [], []
        self.next_id = 1000

    def node(self, x, y, **tags):
        self.next_id += 1
        lat, lon = lat_lon(x, y)
        self.nodes.append((self.next_id, lat, lon, tags))
        return self.next_id

    def way(self, wid, nodes, **tags):
        self.ways.append((wid, nodes, tags))

    def write(self, path):
        def tag_lines(tags, indent):
            return "".join(f'{indent}<tag k="{k.replace("__", ":")}" v="{v}"/>\n' for k, v in tags.items())
        with open(path, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<osm version="0.6" generator="make_fixtures.py">\n')
            for nid, lat, lon, tags in self.nodes:
                if tags:
                    f.write(f'  <node id="{nid}" version="1" lat="{lat:.7f}" lon="{lon:.7f}">\n{tag_lines(tags, "    ")}  </node>\n')
                else:
                    f.write(f'  <node id="{nid}" version="1" lat="{lat:.7f}" lon="{lon:.7f}"/>\n')
            for wid, nodes, tags in self.ways:
                f.write(f'  <way id="{wid}" version="1">\n')
                f.write("".join(f'    <nd ref="{n}"/>\n' for n in nodes))
                f.write(tag_lines(tags, "    "))
                f.write("  </way>\n")
            f.write("</osm>\n")


def circle():
    """West to east 2 km, a quarter circle of 1000 m to the left (north), 2 km north, a quarter
    circle of 500 m to the right (east), 1 km east."""
    o = Osm()
    pts = [(x, 0.0) for x in range(0, 2001, 100)]
    for k in range(1, 33):
        a = k / 32 * math.pi / 2
        pts.append((2000 + 1000 * math.sin(a), 1000 - 1000 * math.cos(a)))
    pts += [(3000.0, 1000.0 + y) for y in range(100, 2001, 100)]
    for k in range(1, 17):
        a = k / 16 * math.pi / 2
        pts.append((3500 - 500 * math.cos(a), 3000 + 500 * math.sin(a)))
    pts += [(3500.0 + x, 3500.0) for x in range(100, 1001, 100)]
    ids = [o.node(x, y) for x, y in pts]
    o.nodes[0] = o.nodes[0][:3] + ({"railway": "station", "name": "West"},)
    o.nodes[-1] = o.nodes[-1][:3] + ({"railway": "halt", "name": "North"},)
    o.way(1, ids, railway="rail", maxspeed="120")
    o.write("circle.osm")


def rules():
    """A line 7.9 km east along 45 N in four ways: maxspeed 120; a way drawn westwards through a
    tunnel with maxspeed:forward 80 and maxspeed:backward 100; a way without maxspeed; 140 with
    heights on its nodes. Stations at both ends (Alpha by its station node and a stop position),
    Łódź Widzew between, Faraway 1.1 km off the line; a siding beside the tunnel; signals facing
    either way; two milestones that disagree."""
    o = Osm()
    step = 393.0
    xs = [i * step for i in range(21)]  # lon 10.000 to 10.100
    main = {}
    for i, x in enumerate(xs):
        tags = {}
        if i == 0:
            tags = {"public_transport": "stop_position", "name": "Alpha"}
        if i == 2:
            tags = {"railway": "milestone", "railway__position": "12.3"}
        if i == 4:
            tags = {"railway": "signal", "railway__signal__direction": "forward"}
        if i == 5:
            tags = {"railway": "signal", "railway__signal__direction": "backward"}
        if i == 8:
            tags = {"railway": "signal", "railway__signal__direction": "backward"}
        if i == 12:
            tags = {"public_transport": "stop_position", "name": "Łódź Widzew"}
        if i == 14:
            tags = {"ele": "200"}
        if i == 16:
            tags = {"railway": "milestone", "railway__position__exact": "50.000"}
        if i == 20:
            tags = {"railway": "halt", "name": "Omega", "ele": "223.6"}
        main[i] = o.node(x, 0.0, **tags)
    o.node(0, 40.0, railway="station", name="Alpha")
    o.node(12 * step, 60.0, public_transport="station", name="ŁÓDŹ WIDZEW")
    o.node(8 * step, 1100.0, railway="station", name="Faraway")
    o.way(101, [main[i] for i in range(0, 7)], railway="rail", usage="main", maxspeed="120")
    o.way(102, [main[i] for i in range(10, 5, -1)], railway="rail", usage="main", tunnel="yes",
          **{"maxspeed__forward": "80", "maxspeed__backward": "100"})
    o.way(103, [main[i] for i in range(10, 15)], railway="rail", usage="main")
    o.way(104, [main[i] for i in range(14, 21)], railway="rail", usage="main", maxspeed="140")
    # A siding beside the tunnel, as short as the main track: the path keeps to the main.
    s1, s2 = o.node(6 * step + 50, 5.0), o.node(10 * step - 50, 5.0)
    o.way(105, [main[6], s1, s2, main[10]], railway="rail", service="siding", maxspeed="40")
    o.write("rules.osm")


if __name__ == "__main__":
    circle()
    rules()
