/*
 * Lays out and draws the route plan: the track seen from above, north up, with equal scale on both
 * axes, plus a footer with a scale bar and a north arrow. layout_plan_view picks a scale that fits
 * the drawn track (the route plus a short run-out) into the strip. It places the station, start
 * and end labels, shrinks the scale while the labels overhang, and then moves everything so the
 * result is centred horizontally with its top at `top`. draw_plan_view only reads that view, and
 * plan_view_marks and plan_view_bottom report the legend marks and the space taken for the caller.
 */
#include "render/plan_view.h"

#include <algorithm>
#include <cmath>

#include "inspect/describe.h"
#include "render/nice_numbers.h"
#include "render/picture_style.h"

namespace {

// Labels are one unit larger than the picture's smallest text.
constexpr double kLabelFont = kSmallText + 1;
constexpr size_t kLongestLabel = 40;  // characters; a longer name is shortened, whole in its tooltip
constexpr double kFooterHeight = 46;  // the scale bar and the north arrow under the plan

// Written as xmin ymin xmax ymax in metres, for the group's data attributes.
std::string box_text(const plan_box& b) {
  return svg_number(b.xmin) + " " + svg_number(b.ymin) + " " + svg_number(b.xmax) + " " +
         svg_number(b.ymax);
}

// Page points of metres `from` to `to`, a point kept only when it lies at least `step` page
// units from the last one kept, so a long route does not cost a point per metre.
std::vector<std::pair<double, double>> page_points(const plan_path& path, const plan_view& v,
                                                   double from, double to, double step) {
  std::vector<std::pair<double, double>> out;
  // One sample per whole metre, with the bounds clamped to the track. If the clamped `from`
  // exceeds `to`, the result is empty.
  long a = std::lround(std::max(0.0, from)), b = std::lround(std::min(to, path.last_metre()));
  for (long m = a; m <= b; ++m) {
    plan_point p = path.at(static_cast<double>(m));
    double x = v.page_x(p.x), y = v.page_y(p.y);
    // The first and last metres are always kept, so the line ends exactly at its bounds. Example
    // with step 3: points 1 unit apart keep roughly every third.
    if (m != a && m != b && !out.empty() &&
        std::hypot(x - out.back().first, y - out.back().second) < step)
      continue;
    out.emplace_back(x, y);
  }
  return out;
}

// SVG polyline form: "x,y x,y ...".
std::string points_attribute(const std::vector<std::pair<double, double>>& points) {
  std::string s;
  for (const auto& [x, y] : points) {
    if (!s.empty()) s += ' ';
    s += svg_number(x) + "," + svg_number(y);
  }
  return s;
}

// A half of 0 gives a box that is a single point; place_labels starts its union from two of these.
page_box square(double x, double y, double half) { return {x - half, y - half, x + half, y + half}; }

// Places every label for the scale in `v` (origin at the box's top-left corner) and returns the
// box of everything drawn.
page_box place_labels(const plan_path& path, const route_features& f, plan_view& v) {
  label_placer placer;
  plan_box e = path.extent(0, v.drawn_end);
  // The page y is flipped, so the track's ymax gives the top corner and ymin the bottom one.
  page_box drawn = square(v.page_x(e.xmin), v.page_y(e.ymax), 0)
                       .united(square(v.page_x(e.xmax), v.page_y(e.ymin), 0));
  // Points about every 3 units become 4×4 obstacles, so labels avoid covering the line.
  for (const auto& [x, y] : page_points(path, v, 0, v.drawn_end, 3))
    placer.add_obstacle(square(x, y, 2));
  // Signal ticks are obstacles too; only signals kept by the layout, those within the drawn end,
  // are counted.
  for (const signal_mark& s : v.signals) {
    plan_point p = path.at(s.metre);
    placer.add_obstacle(square(v.page_x(p.x), v.page_y(p.y), 4));
  }
  auto anchor = [&](double metre, const std::string& text, const std::string& title) {
    plan_point p = path.at(metre);
    // The text is shortened to kLongestLabel characters while the title keeps the full
    // description; the box stays empty until placed.
    return placed_label{shortened(text, kLongestLabel), title, metre, v.page_x(p.x), v.page_y(p.y), {}};
  };
  // Cleared because the layout loop calls this once per attempt; without it the stations would
  // pile up across attempts.
  v.stations.clear();
  for (const station_mark& s : f.stations) {
    v.stations.push_back(anchor(s.position, s.name, describe_station(f.marks, s)));
    placer.add_obstacle(square(v.stations.back().anchor_x, v.stations.back().anchor_y, 4));
  }
  v.start = anchor(0, "start", "start of the route");
  v.end = anchor(v.route_end, "end", "end of the route at km " + km_text(v.route_end));
  // The start and end marks are larger than station dots, so their obstacles have half 6 rather
  // than 4.
  placer.add_obstacle(square(v.start.anchor_x, v.start.anchor_y, 6));
  placer.add_obstacle(square(v.end.anchor_x, v.end.anchor_y, 6));
  // Stations are placed before start and end, so they get the first choice of spots.
  for (placed_label& l : v.stations) {
    // The box is 2 wider than the text estimate and 1.25 fonts tall.
    l.box = placer.place(l.anchor_x, l.anchor_y, text_width(l.text, kLabelFont) + 2, kLabelFont * 1.25);
    drawn = drawn.united(l.box);
  }
  for (placed_label* l : {&v.start, &v.end}) {
    // Start and end use a font one smaller, matching draw_label below.
    l->box = placer.place(l->anchor_x, l->anchor_y, text_width(l->text, kLabelFont - 1), kLabelFont * 1.2);
    drawn = drawn.united(l->box);
  }
  // The result covers the drawn track and every label box, in page units for this attempt's scale.
  return drawn;
}

// The anchor and the box move together, so leaders keep pointing at their marks.
void shift(placed_label& l, double dx, double dy) {
  l.anchor_x += dx;
  l.anchor_y += dy;
  l.box = l.box.shifted(dx, dy);
}

// The point of `box` nearest to (x, y), where a leader line from the anchor meets its label.
std::pair<double, double> nearest_on(const page_box& box, double x, double y) {
  // Clamping each coordinate gives the box's nearest point; an anchor inside the box yields
  // itself.
  return {std::clamp(x, box.left, box.right), std::clamp(y, box.top, box.bottom)};
}

void draw_leader(svg_writer& svg, const placed_label& l) {
  auto [nx, ny] = nearest_on(l.box, l.anchor_x, l.anchor_y);
  // A leader is drawn only past 7 units, so a label right beside its mark stands without one.
  if (std::hypot(nx - l.anchor_x, ny - l.anchor_y) > 7)
    svg.element("line", {{"class", "label-leader"}, {"x1", svg_number(l.anchor_x)},
                         {"y1", svg_number(l.anchor_y)}, {"x2", svg_number(nx)},
                         {"y2", svg_number(ny)}, {"stroke", "#777"}, {"stroke-width", "0.7"}});
}

void draw_label(svg_writer& svg, const placed_label& l, const char* cls, double font) {
  // Text starts 1 in from the box's left, with its baseline 0.3 of the font above the bottom to
  // leave room for descenders.
  svg.text_with_title({{"class", cls}, {"data-m", svg_number(l.metre)}, {"x", svg_number(l.box.left + 1)},
                       {"y", svg_number(l.box.bottom - 0.3 * font)}, {"font-size", svg_number(font)}},
                      l.text, l.title);
}

void draw_scale_bar(svg_writer& svg, const plan_view& v) {
  // The scale is page units per metre, so the bar's length is km × 1000 × scale. It has two
  // halves, dark then white.
  double length = v.scale_bar_km * 1000 * v.scale;
  // The bar sits 26 below the drawn bounds, inside the footer that plan_view_bottom reserves.
  double x = v.strip_left, y = v.bounds.bottom + 26;
  std::string km = svg_number(v.scale_bar_km);
  svg.open("g", {{"class", "scale-bar"}, {"data-km", km}, {"font-size", svg_number(kSmallText)}});
  svg.element("rect", {{"x", svg_number(x)}, {"y", svg_number(y)}, {"width", svg_number(length / 2)},
                       {"height", "5"}, {"fill", "#333"}, {"stroke", "#333"}});
  svg.element("rect", {{"x", svg_number(x + length / 2)}, {"y", svg_number(y)},
                       {"width", svg_number(length / 2)}, {"height", "5"}, {"fill", "white"},
                       {"stroke", "#333"}});
  svg.text_element("text", {{"x", svg_number(x)}, {"y", svg_number(y - 4)}}, "0");
  svg.text_element("text", {{"x", svg_number(x + length)}, {"y", svg_number(y - 4)},
                            {"text-anchor", "middle"}},
                   km + " km");
  svg.close();
}

void draw_north_arrow(svg_writer& svg, const plan_view& v) {
  // The arrow's tip is 26 above y; the "N" sits under it, 10 in from the strip's right edge.
  double x = v.strip_right - 10, y = v.bounds.bottom + 34;
  svg.open("g", {{"class", "north-arrow"}});
  svg.element("path", {{"d", "M" + svg_number(x) + " " + svg_number(y - 26) + " l6 16 l-6 -4 l-6 4 z"},
                       {"fill", "#333"}});
  svg.text_element("text",
                   {{"x", svg_number(x)},
                    {"y", svg_number(y + 2)},
                    {"text-anchor", "middle"},
                    {"font-size", svg_number(kSmallText)},
                    {"font-weight", "bold"}},
                   "N");
  svg.close();
}

// A run-out exists only when the drawn track goes past the route's end.
bool shows_run_out(const plan_view& v) { return v.drawn_end > v.route_end; }

}  // namespace

plan_view layout_plan_view(const plan_path& path, const route_features& features, double left,
                           double top, double width, double max_height) {
  plan_view v;
  // The route's end is capped at the track's length, so a route longer than its plan ends where
  // the track does.
  v.route_end = std::min(features.route_length, path.last_metre());
  v.route_extent = path.extent(0, v.route_end);
  v.plan_extent = path.extent(0, path.last_metre());
  // Run-out drawn: a tenth of the route, or at least 300 m, capped at the track's end. Route 2000
  // m gives 2300; route 8000 m gives 8800.
  v.drawn_end = std::min(path.last_metre(), v.route_end + std::max(300.0, v.route_end / 10));
  // Signals beyond the run-out drawn would stand where no track is shown.
  for (const signal_mark& s : features.signals)
    if (s.metre <= v.drawn_end) v.signals.push_back(s);
  v.marks = features.marks;
  v.strip_left = left;
  v.strip_right = left + width;
  // The fitted box is the drawn extent, run-out included; route_extent and plan_extent above are
  // only reported in data attributes.
  const plan_box box = path.extent(0, v.drawn_end);
  // A straight route has no width: give the box some, so that the scale stays finite.
  double span = std::max({box.width(), box.height(), 1.0});
  // Each side is at least 1/50 of the larger one. A straight 5000 m east–west track of height 0
  // gets h = 100, and a box with no extent at all still gets 1/50 of the floor of 1.
  double w = std::max(box.width(), span / 50), h = std::max(box.height(), span / 50);
  // The largest scale at which the track alone fits both the width and the height.
  double scale = std::min(width / w, max_height / h);
  page_box drawn;
  // At most five rounds of placing the labels and shrinking the scale; the last round's placement
  // is the one kept.
  for (int attempt = 0; attempt < 5; ++attempt) {
    v.scale = scale;
    v.origin_x = -box.xmin * scale;
    v.origin_y = box.ymax * scale;
    drawn = place_labels(path, features, v);
    // Labels sticking out beside the route take width from it: shrink until all fits.
    double overhang_x = drawn.width() - box.width() * scale;
    double overhang_y = drawn.height() - box.height() * scale;
    // fit is the factor that would leave room for the overhang in both directions; 1e-9 keeps a
    // zero-width side from dividing by zero.
    double fit = std::min((width - overhang_x) / (box.width() * scale + 1e-9),
                          (max_height - overhang_y) / (box.height() * scale + 1e-9));
    // The loop stops once the track fits (fit ≥ 0.999), and never grows the scale. It also stops
    // at fit ≤ 0.05, including a negative fit when the overhang alone exceeds the strip, where
    // shrinking further would leave the plan a speck.
    if (fit >= 0.999 || fit <= 0.05) break;
    scale *= fit;
  }
  // Centres the drawn box horizontally in the strip and puts its top at `top`.
  double dx = left + (width - drawn.width()) / 2 - drawn.left, dy = top - drawn.top;
  // Label positions are page coordinates computed before this move, so the origin, every label and
  // the bounds get the same offset.
  v.origin_x += dx;
  v.origin_y += dy;
  for (placed_label& l : v.stations) shift(l, dx, dy);
  shift(v.start, dx, dy);
  shift(v.end, dx, dy);
  v.bounds = drawn.shifted(dx, dy);
  // The bar aims at a third of the width, at most 160 units, converted to km and rounded down by
  // nice_floor, with at least 0.001 km. Example: width 900 and scale 0.02 give 160 / 20 = 8 km
  // before rounding.
  v.scale_bar_km = nice_floor(std::max(0.001, std::min(160.0, width / 3) / (1000 * v.scale)));
  return v;
}

// The footer below the bounds holds the scale bar and the north arrow.
double plan_view_bottom(const plan_view& v) { return v.bounds.bottom + kFooterHeight; }

void draw_plan_view(svg_writer& svg, const plan_path& path, const plan_view& v) {
  // The scale and origin use svg_precise, so a reader of the page can map page points back to
  // metres.
  svg.open("g", {{"class", "plan"},
                 {"data-extent", box_text(v.route_extent)},
                 {"data-plan-extent", box_text(v.plan_extent)},
                 {"data-scale", svg_precise(v.scale)},
                 {"data-origin", svg_precise(v.origin_x) + " " + svg_precise(v.origin_y)},
                 {"data-route-end", svg_number(v.route_end)}});
  svg.text_element("title", {},
                   "Route plan, north up, equal axes. The route (0 to " + km_text(v.route_end) +
                       " km) spans x from " + svg_number(v.route_extent.xmin) + " m to " +
                       svg_number(v.route_extent.xmax) + " m and y from " +
                       svg_number(v.route_extent.ymin) + " m to " +
                       svg_number(v.route_extent.ymax) + " m.");
  // A finer step than the 3 used for obstacles keeps curves smooth in the drawn line.
  std::vector<std::pair<double, double>> route = page_points(path, v, 0, v.route_end, 0.75);
  svg.element("polyline", {{"class", "route"}, {"points", points_attribute(route)}, {"fill", "none"},
                           {"stroke", kRouteColour}, {"stroke-width", "2.5"},
                           {"stroke-linejoin", "round"}, {"stroke-linecap", "round"}});
  if (shows_run_out(v)) {
    std::string title = "run-out: " + km_text(path.last_metre() - v.route_end) +
                        " km of track beyond the end of the route";
    // When the run-out is cut short at drawn_end, the title also says how much of it is drawn.
    if (v.drawn_end < path.last_metre()) title += ", the first " + km_text(v.drawn_end - v.route_end) + " km drawn";
    svg.element_with_title(
        "polyline",
        {{"class", "run-out"}, {"points", points_attribute(page_points(path, v, v.route_end, v.drawn_end, 0.75))},
         {"fill", "none"}, {"stroke", kRunOutColour}, {"stroke-width", "1.5"}, {"stroke-dasharray", "5 4"}},
        title);
  }

  for (const signal_mark& s : v.signals) {
    const double metre = s.metre;
    // path.heading gives the direction of travel at the metre, used to turn the tick across the
    // track.
    plan_point p = path.at(metre), d = path.heading(metre);
    double x = v.page_x(p.x), y = v.page_y(p.y);
    // Across the track: the heading turned a quarter, y flipped for the page.
    double nx = d.y * 5, ny = d.x * 5;
    svg.element_with_title("line", {{"class", "signal"}, {"data-m", svg_number(metre)},
                                    {"x1", svg_number(x - nx)}, {"y1", svg_number(y - ny)},
                                    {"x2", svg_number(x + nx)}, {"y2", svg_number(y + ny)},
                                    {"stroke", kSignalColour}, {"stroke-width", "1.8"}},
                           located(v.marks, metre, describe_signal(s)));
  }

  // Leaders under the marks, so that a mark hides the leader's end.
  for (const placed_label& l : v.stations) draw_leader(svg, l);
  draw_leader(svg, v.start);
  draw_leader(svg, v.end);
  // Dots come after the leaders, so each dot covers its leader's end.
  for (size_t i = 0; i < v.stations.size(); ++i) {
    const placed_label& l = v.stations[i];
    svg.element("circle", {{"class", "station-dot"}, {"data-m", svg_number(l.metre)}, {"cx", svg_number(l.anchor_x)},
                           {"cy", svg_number(l.anchor_y)}, {"r", "3.5"}, {"fill", "white"},
                           {"stroke", kStationColour}, {"stroke-width", "1.5"}});
  }
  // Start and end marks have white outlines so they stand out on the route line.
  svg.element("circle", {{"class", "plan-start"}, {"cx", svg_number(v.start.anchor_x)},
                         {"cy", svg_number(v.start.anchor_y)}, {"r", "5.5"}, {"fill", kStartColour},
                         {"stroke", "white"}, {"stroke-width", "1.5"}});
  svg.element("rect", {{"class", "plan-end"}, {"x", svg_number(v.end.anchor_x - 5)},
                       {"y", svg_number(v.end.anchor_y - 5)}, {"width", "10"}, {"height", "10"},
                       {"fill", kEndColour}, {"stroke", "white"}, {"stroke-width", "1.5"}});
  // paint-order stroke draws the white stroke under the fill, a halo that keeps labels legible
  // over the track.
  svg.open("g", {{"class", "plan-labels"}, {"fill", "#111"}, {"paint-order", "stroke"},
                 {"stroke", "white"}, {"stroke-width", "3"}, {"stroke-linejoin", "round"}});
  for (size_t i = 0; i < v.stations.size(); ++i)
    draw_label(svg, v.stations[i], "station-label", kLabelFont);
  draw_label(svg, v.start, "plan-start-label", kLabelFont - 1);
  draw_label(svg, v.end, "plan-end-label", kLabelFont - 1);
  svg.close();
  // Both footer items sit below the bounds, inside the plan group.
  draw_scale_bar(svg, v);
  draw_north_arrow(svg, v);
  svg.close();
}

// Start and end are always drawn; the other marks count only when something of theirs is drawn.
picture_marks plan_view_marks(const plan_view& v) {
  picture_marks marks = {picture_mark::start, picture_mark::route_end};
  if (shows_run_out(v)) marks.insert(picture_mark::run_out);
  if (!v.stations.empty()) marks.insert(picture_mark::plan_station);
  if (!v.signals.empty()) marks.insert(picture_mark::signal);
  return marks;
}
