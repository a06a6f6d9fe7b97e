#include "platform/gui/SvgSafety.h"

#include "platform/gui/PictureFormats.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QImageReader>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace platform::SvgSafety {

namespace {

QStringView localPart(QStringView qualifiedName) { return qualifiedName.sliced(qualifiedName.lastIndexOf(u':') + 1); }

// Every url(...) in the text names "#id": a fill, a stroke or a gradient of this document.
bool urlsAreLocal(QStringView text) {
    for (qsizetype at = text.indexOf(u"url(", 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"url(", at + 4, Qt::CaseInsensitive)) {
        QStringView target = text.sliced(at + 4).trimmed();
        if (target.startsWith(u'"') || target.startsWith(u'\'')) target = target.sliced(1).trimmed();
        if (!target.startsWith(u'#')) return false;
    }
    return true;
}

bool styleIsLocal(QStringView css) {
    return !css.contains(u"@import", Qt::CaseInsensitive) && urlsAreLocal(css);
}

// The picture in a data: URI, as Qt's SVG reader decodes it; empty when the URI holds none.
QByteArray dataPayload(QStringView uri) {
    const qsizetype comma = uri.indexOf(u',');
    if (comma < 0) return {};
    const QByteArray data = uri.sliced(comma + 1).toLatin1();
    if (uri.first(comma).endsWith(u";base64", Qt::CaseInsensitive)) return QByteArray::fromBase64(data);
    return QByteArray::fromPercentEncoding(data);
}

// Pixels of an embedded picture, read from its header only; -1 when it is SVG (which would be
// read by the same reader, unchecked) or its size cannot be read.
std::int64_t embeddedPixels(QStringView uri) {
    QByteArray payload = dataPayload(uri);
    QBuffer buffer(&payload);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Images::pinFormatBySignature(reader, std::string_view(payload.constData(), std::size_t(payload.size())));
    if (reader.format().startsWith("svg")) return -1;
    const QSize size = reader.size();
    if (!size.isValid()) return -1;
    return std::int64_t(size.width()) * size.height();
}

// One element as read, for counting what it draws: its parent, and the id its <use> draws again.
struct Element {
    int parent = -1;
    QString uses;
};

// The number of elements the document draws, each <use> counting its target's elements again;
// kMaxElements + 1 stands for "too many", as does a <use> that draws itself.
int drawnElements(const std::vector<Element>& elements, const QHash<QString, int>& ids) {
    constexpr int kTooMany = kMaxElements + 1;
    std::vector<std::vector<int>> children(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].parent >= 0) children[elements[i].parent].push_back(int(i));

    enum class State { unseen, open, done };
    std::vector<State> state(elements.size(), State::unseen);
    std::vector<int> drawn(elements.size(), 1);
    // Depth first without recursion: a node is finished once all it draws again is finished.
    const auto dependencies = [&](int node) {
        std::vector<int> list = children[node];
        if (!elements[node].uses.isEmpty())
            if (const auto target = ids.constFind(elements[node].uses); target != ids.constEnd())
                list.push_back(*target);
        return list;
    };
    int total = 0;
    for (int root = 0; root < int(elements.size()); ++root) {
        if (elements[root].parent >= 0 || state[root] == State::done) continue;
        std::vector<int> stack{root};
        while (!stack.empty()) {
            const int node = stack.back();
            if (state[node] == State::unseen) {
                state[node] = State::open;
                for (int next : dependencies(node)) {
                    if (state[next] == State::open) return kTooMany;  // a cycle
                    if (state[next] == State::unseen) stack.push_back(next);
                }
                continue;
            }
            stack.pop_back();
            if (state[node] == State::done) continue;
            for (int next : dependencies(node)) drawn[node] = std::min(kTooMany, drawn[node] + drawn[next]);
            state[node] = State::done;
        }
        total = std::min(kTooMany, total + drawn[root]);
    }
    return total;
}

class Check {
public:
    // Qt's SVG reader reads without namespace processing: names keep their prefixes, and a prefix
    // nobody declared is no error. Read alike, and compare the part after the prefix.
    explicit Check(const QByteArray& document) : reader_(document) { reader_.setNamespaceProcessing(false); }

    bool passes() {
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::DTD:
                if (!entitiesAreInternal()) return false;
                break;
            case QXmlStreamReader::EntityReference:
                return false;
            case QXmlStreamReader::ProcessingInstruction:
                if (reader_.processingInstructionTarget().compare(u"xml-stylesheet", Qt::CaseInsensitive) == 0)
                    return false;
                break;
            case QXmlStreamReader::StartElement:
                if (!startElement()) return false;
                break;
            case QXmlStreamReader::EndElement:
                open_.pop_back();
                styleOpen_.pop_back();
                break;
            case QXmlStreamReader::Characters:
                if (inStyle() && !styleIsLocal(reader_.text())) return false;
                break;
            default:
                break;
            }
        }
        return !reader_.hasError() && drawnElements(elements_, ids_) <= kMaxElements;
    }

private:
    bool entitiesAreInternal() const {
        for (const QXmlStreamEntityDeclaration& entity : reader_.entityDeclarations())
            if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty() || !entity.notationName().isEmpty())
                return false;
        return true;
    }

    bool inStyle() const { return !styleOpen_.empty() && styleOpen_.back(); }

    bool startElement() {
        if (int(elements_.size()) >= kMaxElements) return false;
        const QStringView name = localPart(reader_.qualifiedName());
        Element element{open_.empty() ? -1 : open_.back(), {}};
        for (const QXmlStreamAttribute& attribute : reader_.attributes()) {
            const QStringView value = attribute.value();
            if (!urlsAreLocal(value) || value.contains(u"@import", Qt::CaseInsensitive)) return false;
            const QStringView attributeName = localPart(attribute.qualifiedName());
            if (attributeName == u"id") ids_.insert(value.toString(), int(elements_.size()));
            if (attributeName != u"href" || name == u"a") continue;
            const QStringView link = value.trimmed();
            if (name == u"image") {
                if (!link.startsWith(u"data:") || !embeddedPictureFits(link)) return false;
            } else if (!link.isEmpty()) {
                if (!link.startsWith(u'#')) return false;
                if (name == u"use") element.uses = link.sliced(1).toString();
            }
        }
        open_.push_back(int(elements_.size()));
        styleOpen_.push_back(name == u"style");
        elements_.push_back(std::move(element));
        return true;
    }

    bool embeddedPictureFits(QStringView uri) {
        const std::int64_t pixels = embeddedPixels(uri);
        if (pixels < 0) return false;
        embeddedPixels_ += pixels;
        return embeddedPixels_ <= kMaxEmbeddedPixels;
    }

    QXmlStreamReader reader_;
    std::vector<Element> elements_;
    std::vector<int> open_;        // the elements open at the reader's position, innermost last
    std::vector<bool> styleOpen_;  // whether each of them is a <style>
    QHash<QString, int> ids_;
    std::int64_t embeddedPixels_ = 0;
};

}  // namespace

bool isSelfContained(std::string_view document) {
    if (document.empty() || document.size() > kMaxBytes) return false;
    const QByteArray bytes = QByteArray::fromRawData(document.data(), qsizetype(document.size()));
    return Check(bytes).passes();
}

}  // namespace platform::SvgSafety
