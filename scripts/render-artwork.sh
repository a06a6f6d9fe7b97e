#!/bin/sh
# Renders the app's artwork with Qt's SVG renderer: resources/AppIcon.svg to resources/AppIcon.png
# and the brand logo resources/zindle-logo.svg, in colour, to resources/zindle-logo-color.png (both
# 512 x 512). Needs g++ and the Qt 6 Svg development files; run from anywhere.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/render.cpp" <<'CPP'
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// render <svg> <png> [<from colour> <to colour>]...
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3 || (argc - 3) % 2 != 0) return 2;
    QFile file(argv[1]);
    if (!file.open(QIODevice::ReadOnly)) { std::fprintf(stderr, "cannot read %s\n", argv[1]); return 1; }
    QByteArray svg = file.readAll();
    for (int i = 3; i + 1 < argc; i += 2) svg.replace(argv[i], argv[i + 1]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) { std::fprintf(stderr, "not an SVG picture: %s\n", argv[1]); return 1; }
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    painter.end();
    if (!image.save(argv[2])) { std::fprintf(stderr, "cannot write %s\n", argv[2]); return 1; }
    return 0;
}
CPP

g++ -std=c++17 -fPIC "$work/render.cpp" -o "$work/render" $(pkg-config --cflags --libs Qt6Svg Qt6Gui Qt6Core)
export QT_QPA_PLATFORM=offscreen
"$work/render" "$root/resources/AppIcon.svg" "$root/resources/AppIcon.png"
# The brand logo drawn for light and dark windows alike: a teal to blue face and a warm centre.
"$work/render" "$root/resources/zindle-logo.svg" "$root/resources/zindle-logo-color.png" \
    '#ffffff' '#1fb5a6' '#d8e4f0' '#3563d9' '#7fb2e0' '#f2a23a'
