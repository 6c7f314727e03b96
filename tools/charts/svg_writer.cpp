// Writing each item as one element, in painting order.
#include "tools/charts/svg_writer.h"

#include <algorithm>
#include <cmath>

#include "tools/charts/number_text.h"

namespace {

// Two decimals at most, without trailing zeros: 12.5 gives "12.5" and 60 gives "60". Values that
// would round to zero return early, so a tiny negative one is not written as "-0".
std::string Number(double value) {
    if (std::fabs(value) < 0.005) return "0";
    std::string text = FixedText(value, 2);
    while (text.back() == '0') text.pop_back();
    // The zeros stop at the decimal point, so "100.00" has become "100." here and loses only the
    // point, not the zeros of the whole part.
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string Hex(const Colour& colour) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const double channel : {colour.red, colour.green, colour.blue}) {
        // Clamping first keeps the byte within 0 to 255, so that both halves index the sixteen
        // digits. A channel of 0.5 gives 127.5, rounded to 128 and written "80".
        const auto byte = static_cast<unsigned>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Works character by character into a new string, so the ampersand of an entity just written is
// not escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Points(const std::vector<Point>& points) {
    std::string text;
    for (const Point& point : points) {
        if (!text.empty()) text += ' ';
        text += Number(point.x) + ',' + Number(point.y);
    }
    return text;
}

// Written as a percentage because Number keeps two decimals: 0.1234 gives "12.34%" where the plain
// fraction would shrink to 0.12. An opaque item gets no attribute, since full opacity is SVG's
// default.
std::string Opacity(const char* attribute, double alpha) {
    return alpha < 1 ? std::string(" ") + attribute + "=\"" + Number(alpha * 100) + "%\"" : "";
}

// The name must match the clipPath ids that WriteSvg numbers by index in Picture::clips. A
// negative index means unclipped and adds nothing.
std::string Clip(int clip) {
    return clip < 0 ? "" : " clip-path=\"url(#clip" + std::to_string(clip) + ")\"";
}

std::string BoxAttributes(const Box& box) {
    return "x=\"" + Number(box.x) + "\" y=\"" + Number(box.y) + "\" width=\"" + Number(box.width) +
           "\" height=\"" + Number(box.height) + "\"";
}

// The visitor for PictureItem, with one overload per alternative; std::visit does not compile if
// one is missing. Each call appends to the caller's string, which must outlive the writer, so the
// order of calls is the painting order.
class Writer {
public:
    explicit Writer(std::string& out) : out(out) {}

    void operator()(const FilledBox& item) {
        out += "<rect " + BoxAttributes(item.box) + " fill=\"" + Hex(item.colour) + "\"" +
               Opacity("fill-opacity", item.alpha) +
               (item.crisp ? " shape-rendering=\"crispEdges\"" : "");
        // A label needs a title child, which viewers show as a tooltip, so only an unlabelled box
        // can be a self-closing element.
        out += item.label.empty() ? "/>\n" : "><title>" + Escaped(item.label) + "</title></rect>\n";
    }
    void operator()(const Stroke& item) {
        // A polygon joins its last point to its first by itself. The fill is switched off because
        // SVG would otherwise fill either shape with black.
        out += std::string(item.closed ? "<polygon" : "<polyline") + " points=\"" +
               Points(item.points) + "\" fill=\"none\" stroke=\"" + Hex(item.colour) +
               "\" stroke-width=\"" + Number(item.width) + "\"" +
               Opacity("stroke-opacity", item.alpha) +
               (item.round ? " stroke-linejoin=\"round\" stroke-linecap=\"round\"" : "") +
               Clip(item.clip) + "/>\n";
    }
    void operator()(const Area& item) {
        out += "<polygon points=\"" + Points(item.points) + "\" fill=\"" + Hex(item.colour) + "\"" +
               Opacity("fill-opacity", item.alpha) + Clip(item.clip) + "/>\n";
    }
    void operator()(const Gradient& item) {
        const std::string id = "gradient" + std::to_string(gradients++);
        // The gradient runs from y 1 to y 0 in fractions of the filled box, so the first stop lies
        // at the bottom edge, as Gradient asks.
        out += "<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">\n";
        // At least 1, so that a single stop does not divide by zero and lands at 0 %. Three stops
        // land at 0, 50 and 100 %.
        const std::size_t last = item.stops.size() > 1 ? item.stops.size() - 1 : 1;
        for (std::size_t stop = 0; stop < item.stops.size(); ++stop)
            out += "<stop offset=\"" + Number(100.0 * static_cast<double>(stop) / last) +
                   "%\" stop-color=\"" + Hex(item.stops[stop]) + "\"/>\n";
        out += "</linearGradient>\n<rect " + BoxAttributes(item.box) + " fill=\"url(#" + id +
               ")\"/>\n";
    }
    void operator()(const Text& item) {
        // Indexed by the enumerator's value, so the order must stay that of Anchor.
        static const char* const anchors[] = {"start", "middle", "end"};
        const std::string x = Number(item.at.x);
        const std::string y = Number(item.at.y);
        out += "<text x=\"" + x + "\" y=\"" + y + "\" font-size=\"" + Number(item.size) + "\"";
        if (item.anchor != Anchor::START)
            out += std::string(" text-anchor=\"") + anchors[static_cast<int>(item.anchor)] + "\"";
        if (item.weight == Weight::BOLD) out += " font-weight=\"bold\"";
        out += " fill=\"" + Hex(item.colour) + "\"";
        // The turn is about the text's own anchor point, written with the same rounded x and y so
        // that the two coincide. SVG's positive angles turn clockwise, as Text::turn does, so the
        // angle passes through unchanged.
        if (item.turn != 0)
            out += " transform=\"rotate(" + Number(item.turn) + " " + x + " " + y + ")\"";
        out += ">" + Escaped(item.text) + "</text>\n";
    }

private:
    std::string& out;
    // Numbers the gradient ids, which must be unique within the document or a box could take
    // another's colours.
    int gradients = 0;
};

}  // namespace

// Puts the whole document together in one string: title and description first, under the ids that
// aria-labelledby refers to, then the clips, the items and the marks.
std::string WriteSvg(const Picture& picture) {
    const std::string width = std::to_string(picture.width);
    const std::string height = std::to_string(picture.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height +
           "\" font-family=\"'Liberation Sans', Arimo, Arial, Helvetica, sans-serif\" "
           "role=\"img\" aria-labelledby=\"title desc\">\n";
    out += "<title id=\"title\">" + Escaped(picture.title) + "</title>\n";
    out += "<desc id=\"desc\">" + Escaped(picture.description) + "</desc>\n";
    if (!picture.clips.empty()) {
        out += "<defs>\n";
        for (std::size_t clip = 0; clip < picture.clips.size(); ++clip)
            out += "<clipPath id=\"clip" + std::to_string(clip) + "\"><rect " +
                   BoxAttributes(picture.clips[clip]) + "/></clipPath>\n";
        out += "</defs>\n";
    }
    // One writer serves all the items, and std::visit calls it by reference, so its gradient count
    // carries on from item to item.
    Writer writer(out);
    for (const PictureItem& item : picture.items) std::visit(writer, item);
    // Written after the items because SVG paints later elements on top, which lets the marks take
    // the pointer before the lines and areas beneath them.
    if (!picture.marks.empty()) {
        // Unseen but there to point at: a fill of no opacity still takes the pointer.
        out += "<g fill=\"#000000\" fill-opacity=\"0\">\n";
        for (const Mark& mark : picture.marks)
            out += "<circle cx=\"" + Number(mark.at.x) + "\" cy=\"" + Number(mark.at.y) +
                   "\" r=\"" + Number(mark.radius) + "\"><title>" + Escaped(mark.label) +
                   "</title></circle>\n";
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}
