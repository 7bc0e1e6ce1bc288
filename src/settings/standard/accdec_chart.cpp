/*
 * Turns the set times and frequencies into pixel coordinates for one run of the motor and into the
 * seconds that run needs. Compute fixes the plain times, rejects input without a scale, then lets
 * Layout place the trapezoid and, if wanted, an S-pattern over it. Layout works by reference on
 * the Geometry being built; its layout step must run before either pattern, since both start from
 * the ramp widths and corner points it stores. A pattern that cannot be calculated is undone by
 * restoring the plain result.
 */
#include "settings/standard/accdec_chart.h"

#include <cmath>
#include <initializer_list>

namespace settings::accdec_chart {

namespace {

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool finite(const Arc& a) {
    return finite({a.topLeft.x(), a.topLeft.y(), a.bottomRight.x(), a.bottomRight.y(), a.start.x(), a.start.y(),
                   a.end.x(), a.end.y()});
}

Arc arcAround(QPointF centre, double radius, QPointF start, QPointF end) {
    return {centre - QPointF(radius, radius), centre + QPointF(radius, radius), start, end};
}

struct Layout {
    const Inputs& in;
    Geometry& g;

    // The maximum frequency lands a tenth of the height below the top: with H 200 and fh 80, 60 Hz
    // gives 200 - 200 * 60 * 0.9 / 80 = 65. FreqToY repeats this formula, so change both together.
    double y(double f) const { return g.H - (g.H * f * 0.9) / in.fh; }
    double accTimeToX(double t) const { return t * g.rampW / in.acc; }
    double decTimeToX(double t) const { return (g.W - g.xD) * t / in.dec; }

    void accPoints() {
        g.xll = g.rampW * in.ll / in.fh;
        g.xfc = g.rampW * in.fc / in.fh;
        g.xul = g.rampW * in.ul / in.fh;
    }
    void decPoints() {
        g.xdul = g.W - (g.W - g.xD) * in.ul / in.fh;
        g.xdfc = g.W - (g.W - g.xD) * in.fc / in.fh;
        g.xdll = g.W - (g.W - g.xD) * in.ll / in.fh;
    }

    void layout() {
        // The longer time gets a quarter of the width and the shorter its share of that, so both
        // ramps have the same seconds per pixel. For W 600, acc 10 and dec 5, rampW is 150 and xD
        // is 450 + 0.5 * 150 = 525. Compute lets only a pair with one time above zero through, so
        // the divisor is not zero.
        if (in.acc >= in.dec) {
            g.rampW = 0.25 * g.W;
            g.xD = 0.75 * g.W + (1 - in.dec / in.acc) * 0.25 * g.W;
        } else {
            g.xD = 0.75 * g.W;
            g.rampW = 0.25 * g.W * in.acc / in.dec;
        }
        g.yTop = 0.1 * g.H;
        g.yll = y(in.ll);
        g.yfc = y(in.fc);
        g.yul = y(in.ul);
        accPoints();
        decPoints();
    }

    // Fillets: the trapezoid with its ramps shifted outwards, each corner an arc
    // tangent to the ramp and the level.
    bool sCurve1() {
        const double a = in.p6 / 100, b = in.p7 / 100;
        if (a + b <= 0 || in.acc <= 0 || in.dec <= 0) return false;
        const double ll = in.ll, fc = in.fc, fh = in.fh;
        // r is the tangent length from the corner to either end of the arc, theta the slope of the
        // ramp; r * (1 + cos) / sin equals r / tan(theta / 2), the radius that touches both lines.
        // An amount of zero keeps the corner sharp.
        const auto fillet = [](double r, double theta) {
            return r == 0 ? 0 : r * (1 + std::cos(theta)) / std::sin(theta);
        };
        // Radius of an arc that leaves the level flat and spans q across and h up, its chord
        // rising at phi.
        const auto chord = [](double q, double h, double phi) {
            return h == 0 ? 0 : (q / std::cos(phi)) / (2 * std::sin(phi));
        };
        // Acceleration.
        {
            // Half of both amounts is added to the plain time: with fc 60, acc 10, fh 80 and 25 %
            // each, 7.5 + 2.5 = 10 s.
            double T = fc * in.acc / fh + in.acc * (a + b) / 2;
            const double L = accTimeToX(T) - g.xfc;
            const double r1 = L * a / (a + b), r2 = L * b / (a + b);
            const double theta = std::atan((g.H - g.yTop) / g.rampW);
            const double c = std::cos(theta), s = std::sin(theta);
            g.accLower = arcAround({g.xll, g.yll - fillet(r1, theta)}, fillet(r1, theta), {g.xll, g.yll},
                                   {g.xll + r1 + r1 * c, g.yll - r1 * s});
            g.accUpper = arcAround({g.xfc + r1 + r2, g.yfc + fillet(r2, theta)}, fillet(r2, theta),
                                   {g.xfc + r1 + r2, g.yfc}, {g.xfc + r1 - r2 * c, g.yfc + r2 * s});
            if (g.accUpper.end.y() > g.accLower.end.y()) {
                // The arcs overlap: they meet without a straight part.
                const double p = g.yll - g.yfc;
                // With ll 50, fc 60, fh 80, acc 10 and 25 % each this is 6.25 + 10 * sqrt(0.125),
                // about 9.79 s.
                T = in.acc * ll / fh + in.acc * std::sqrt(2 * (a + b) * (fc - ll) / fh);
                const double L2 = accTimeToX(T) - g.xll;
                const double qa = L2 * a / (a + b), ha = p * a / (a + b), qb = L2 * b / (a + b), hb = p * b / (a + b);
                const double phi = std::atan(p / L2);
                // M divides the chord in the ratio of the two amounts; both arcs have the same
                // direction there, so the curve has no kink.
                const QPointF M(g.xll + qa, g.yll - ha);
                g.accLower = arcAround({g.xll, g.yll - chord(qa, ha, phi)}, chord(qa, ha, phi), {g.xll, g.yll}, M);
                g.accUpper = arcAround({g.xll + L2, g.yfc + chord(qb, hb, phi)}, chord(qb, hb, phi),
                                       {g.xll + L2, g.yfc}, M);
            }
            g.raccTime = T;
            g.accEndX = g.accUpper.start.x();
        }
        // Deceleration, mirrored.
        {
            double T = fc * in.dec / fh + in.dec * (a + b) / 2;
            const double L = decTimeToX(T) - (g.W - g.xdfc);
            const double r1 = L * a / (a + b), r2 = L * b / (a + b);
            const double theta = std::atan((g.H - g.yTop) / (g.W - g.xD));
            const double c = std::cos(theta), s = std::sin(theta);
            g.decLower = arcAround({g.xdll, g.yll - fillet(r1, theta)}, fillet(r1, theta),
                                   {g.xdll - r1 - r1 * c, g.yll - r1 * s}, {g.xdll, g.yll});
            g.decUpper = arcAround({g.xdfc - r1 - r2, g.yfc + fillet(r2, theta)}, fillet(r2, theta),
                                   {g.xdfc - r1 + r2 * c, g.yfc + r2 * s}, {g.xdfc - r1 - r2, g.yfc});
            // Start and end are swapped against the acceleration to keep the arcs
            // counterclockwise, so the ramp ends compared here are the starts.
            if (g.decUpper.start.y() > g.decLower.start.y()) {
                const double p = g.yll - g.yfc;
                T = in.dec * ll / fh + in.dec * std::sqrt(2 * (a + b) * (fc - ll) / fh);
                const double L2 = decTimeToX(T) - (g.W - g.xdll);
                const double qa = L2 * a / (a + b), ha = p * a / (a + b), qb = L2 * b / (a + b), hb = p * b / (a + b);
                const double phi = std::atan(p / L2);
                const QPointF M(g.xdll - qa, g.yll - ha);
                g.decLower = arcAround({g.xdll, g.yll - chord(qa, ha, phi)}, chord(qa, ha, phi), M, {g.xdll, g.yll});
                g.decUpper = arcAround({g.xdll - L2, g.yfc + chord(qb, hb, phi)}, chord(qb, hb, phi), M,
                                       {g.xdll - L2, g.yfc});
            }
            g.rdecTime = T;
            g.decStartX = g.decUpper.end.x();
        }
        return finite(g.accLower) && finite(g.accUpper) && finite(g.decUpper) && finite(g.decLower) &&
               finite({g.raccTime, g.rdecTime, g.accEndX, g.decStartX});
    }

    // The centre of the circle tangent to a ramp at B (on the normal y = m x + c)
    // through P.
    static QPointF centreThrough(QPointF B, QPointF P, double m) {
        // Equal distances to B and P fix x on the normal: B (0, 0), P (3, 1) and m 1 give x = 10 /
        // 8 and the centre (1.25, 1.25). If P lies on the ramp's own line the divisor is zero,
        // which the finite check of the arcs in sCurve2 catches.
        const double c = B.y() - m * B.x();
        const double x = (P.x() * P.x() - B.x() * B.x() - B.y() * B.y() + P.y() * P.y() + 2 * c * (B.y() - P.y())) /
                         (2 * (P.x() - B.x()) + 2 * m * (P.y() - B.y()));
        return {x, m * x + c};
    }

    // Above the base frequency the run follows a curve (640 Hz is the fixed
    // constant of the pattern).
    bool sCurve2() {
        const double vl = in.vl, fc = in.fc, fh = in.fh;
        if (vl <= 0 || vl == 640 || fc == 640 || in.acc <= 0 || in.dec <= 0) return false;
        const double k = std::fabs((640 - fc) / (640 - vl));
        // At fc = vl the logarithm is zero and the plain time remains. With vl 60, fc 120, fh 120
        // and acc 10, shape is about 95.6 and tAcc about 5 + 8 = 13 s, against 10 s plain.
        const double shape = (1 - 640 / vl) * (fc - vl + 640 * std::log(k));
        const double tAcc = vl * in.acc / fh + (in.acc / fh) * shape;
        const double tDec = vl * in.dec / fh + (in.dec / fh) * shape;
        if (!(tAcc > 0) || !(tDec > 0)) return false;
        g.raccTime = tAcc;
        g.rdecTime = tDec;
        g.curved = fc > vl;

        double X = accTimeToX(tAcc);
        // Neither side may take more than 0.45 of the width, which keeps P and Q apart. The ramp
        // shrinks too, so that accTimeToX(tAcc) is X again: W 600, acc 10 and tAcc 20 give X 270
        // and rampW 135. accPoints must follow, since its points depend on rampW.
        if (X > 0.45 * g.W) {
            X = 0.45 * g.W;
            g.rampW = in.acc * X / tAcc;
            accPoints();
        }
        g.P = {X, g.yfc};
        g.B = {g.rampW * vl / fh, y(vl)};
        double Xd = decTimeToX(tDec);
        if (g.W - Xd < 0.55 * g.W) {
            Xd = g.W - 0.55 * g.W;
            g.xD = g.W - in.dec * Xd / tDec;
            decPoints();
        }
        g.Q = {g.W - Xd, g.yfc};
        g.Bd = {g.W - (g.W - g.xD) * vl / fh, y(vl)};
        g.accEndX = g.xfc;
        g.decStartX = g.xdfc;
        if (g.curved) {
            g.C = centreThrough(g.B, g.P, g.xfc / (g.H - g.yfc));
            g.radius = std::hypot(g.C.x() - g.B.x(), g.C.y() - g.B.y());
            g.Cd = centreThrough(g.Bd, g.Q, -(g.W - g.xdfc) / (g.H - g.yfc));
            g.radiusD = std::hypot(g.Cd.x() - g.Bd.x(), g.Cd.y() - g.Bd.y());
            g.accArc = arcAround(g.C, g.radius, g.P, g.B);
            g.decArc = arcAround(g.Cd, g.radiusD, g.Bd, g.Q);
            g.accEndX = g.P.x();
            g.decStartX = g.Q.x();
            if (!finite(g.accArc) || !finite(g.decArc)) return false;
        }
        return finite({g.raccTime, g.rdecTime, g.rampW, g.xD, g.xll, g.xfc, g.xul, g.xdll, g.xdfc, g.xdul,
                       g.P.x(), g.Q.x(), g.B.x(), g.B.y(), g.Bd.x(), g.Bd.y()});
    }
};

}  // namespace

double FreqToY(const Geometry& g, double fh, double f) { return g.H - (g.H * f * 0.9) / fh; }

Geometry Compute(const Inputs& in) {
    Geometry g;
    // Set before the checks, so the plain times survive when nothing can be drawn: 60 of 80 Hz at
    // 10 s gives 7.5 s.
    if (in.fh > 0) {
        g.raccTime = in.fc * in.acc / in.fh;
        g.rdecTime = in.fc * in.dec / in.fh;
    }
    g.W = in.width;
    g.H = in.height;
    // What has no scale cannot be drawn: no maximum frequency, no time on either
    // side, an empty box.
    if (!(in.fh > 0) || in.acc < 0 || in.dec < 0 || !(in.acc > 0 || in.dec > 0) || in.width <= 0 ||
        in.height <= 0 || !finite({in.ul, in.ll, in.fc, in.vl, in.p6, in.p7}))
        return g;
    Layout l{in, g};
    l.layout();
    g.drawable = true;
    g.accEndX = g.xfc;
    g.decStartX = g.xdfc;
    // The patterns overwrite times, ramp widths and points in g, so a failure halfway needs the
    // whole copy back.
    const Geometry plain = g;
    if (in.wanted == Mode::SCurve1 && (in.p6 != 0 || in.p7 != 0) && in.ll < in.fc) {
        if (l.sCurve1()) g.mode = Mode::SCurve1;
        else g = plain;
    } else if (in.wanted == Mode::SCurve2 && in.shown) {
        if (l.sCurve2()) g.mode = Mode::SCurve2;
        else g = plain;
    }
    return g;
}

}  // namespace settings::accdec_chart
