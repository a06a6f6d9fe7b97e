#include "platform/gui/SvgSafety.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

using platform::SvgSafety::isSelfContained;

namespace {

std::string svgDocument(const std::string& body, const std::string& prolog = "") {
    return prolog + R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                    R"(width="100" height="100">)" + body + "</svg>";
}

std::string base64Picture(const QImage& image, const char* format = "PNG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toBase64().toStdString();
}

// `copies` <use> of the group one level down at each of `levels` levels: copies^levels shapes.
std::string nestedUses(int levels, int copies) {
    std::string body = R"(<defs><rect id="l0" width="1" height="1"/>)";
    for (int level = 1; level <= levels; ++level) {
        body += R"(<g id="l)" + std::to_string(level) + R"(">)";
        for (int i = 0; i < copies; ++i) body += R"(<use xlink:href="#l)" + std::to_string(level - 1) + R"("/>)";
        body += "</g>";
    }
    return body + R"(</defs><use xlink:href="#l)" + std::to_string(levels) + R"("/>)";
}

std::string rects(int count) {
    std::string body;
    for (int i = 0; i < count; ++i) body += R"(<rect width="1" height="1"/>)";
    return body;
}

}  // namespace

TEST(SvgSafety, PassesSelfContainedDocumentsAndRefusesAnyWayOut) {
    QImage tiny(4, 4, QImage::Format_ARGB32);
    tiny.fill(Qt::green);
    const std::string png = base64Picture(tiny);
    const std::string nestedSvg = QByteArray::fromStdString(svgDocument("<rect width='1' height='1'/>")).toBase64().toStdString();
    QImage huge(5000, 4000, QImage::Format_Mono);  // 20 megapixels in a few kilobytes
    huge.fill(0);

    struct Case {
        const char* name;
        std::string document;
        bool passes;
    };
    const Case cases[] = {
        {"shapes only", svgDocument(R"(<rect width="10" height="10" fill="red"/>)"), true},
        {"local use, gradient and style",
         svgDocument(R"(<defs><linearGradient id="g"><stop offset="0" stop-color="red"/></linearGradient>)"
             R"(<rect id="r" width="5" height="5"/></defs><style>rect { fill: url( "#g" ) }</style>)"
             R"~(<use xlink:href="#r"/><rect width="5" height="5" fill="url(#g)" style="stroke:url('#g')"/>)~"),
         true},
        {"embedded PNG", svgDocument(R"(<image xlink:href="data:image/png;base64,)" + png + R"(" width="4" height="4"/>)"), true},
        {"undeclared xlink prefix, read as Qt reads it",
         R"(<svg xmlns="http://www.w3.org/2000/svg"><use xlink:href="#a"/><rect id="a"/></svg>)", true},
        {"internal entity", svgDocument("<rect fill='&c;'/>", R"(<!DOCTYPE svg [<!ENTITY c "#ff0000">]>)"), true},
        {"a link to follow, never drawn", svgDocument(R"(<a href="https://example.com/"><rect width="1" height="1"/></a>)"), true},
        {"metadata packet", svgDocument(R"(<metadata><?xpacket begin="" id="W5M0"?></metadata>)"), true},
        {"10,000 elements", svgDocument(rects(9'999)), true},

        {"image by absolute path", svgDocument(R"(<image xlink:href="/tmp/red.png" width="4" height="4"/>)"), false},
        {"image by relative path", svgDocument(R"(<image href="red.png" width="4" height="4"/>)"), false},
        {"image by file URL", svgDocument(R"(<image xlink:href=" file:///tmp/red.png" width="4" height="4"/>)"), false},
        {"image by a name Qt would open as a file", svgDocument(R"(<image xlink:href="#red" width="4" height="4"/>)"), false},
        {"image by DATA: in capitals", svgDocument(R"(<image xlink:href="DATA:image/png;base64,)" + png + R"("/>)"), false},
        {"embedded SVG", svgDocument(R"(<image xlink:href="data:image/svg+xml;base64,)" + nestedSvg + R"("/>)"), false},
        {"embedded picture too large", svgDocument(R"(<image xlink:href="data:image/png;base64,)" + base64Picture(huge) + R"("/>)"), false},
        {"use of another document", svgDocument(R"(<use xlink:href="other.svg#a"/>)"), false},
        {"fill from another document", svgDocument(R"~(<rect fill="url(other.svg#g)"/>)~"), false},
        {"style attribute from a file", svgDocument(R"~(<rect style="fill:url('file:///tmp/g.svg#g')"/>)~"), false},
        {"style sheet import", svgDocument("<style>@import url(#x);</style>"), false},
        {"style sheet url to a file", svgDocument("<style><![CDATA[rect { fill: url(g.svg#g) }]]></style>"), false},
        {"xml-stylesheet", svgDocument("", R"(<?xml-stylesheet type="text/css" href="s.css"?>)"), false},
        {"external entity", svgDocument("<rect fill='&c;'/>", R"(<!DOCTYPE svg [<!ENTITY c SYSTEM "file:///etc/passwd">]>)"), false},
        {"undeclared entity", svgDocument("<rect fill='&c;'/>"), false},
        {"malformed", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect></svg>", false},
        {"empty", "", false},
        {"10,001 elements", svgDocument(rects(10'000)), false},
        {"nested uses drawing 10^5 shapes", svgDocument(nestedUses(5, 10)), false},
        {"a use cycle", svgDocument(R"(<g id="a"><use xlink:href="#b"/></g><g id="b"><use xlink:href="#a"/></g>)"), false},
        {"over the byte bound", svgDocument("<!--" + std::string(platform::SvgSafety::kMaxBytes, ' ') + "-->"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSelfContained(c.document), c.passes) << c.name;
}
