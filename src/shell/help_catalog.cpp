/*
 * Reads a folder of HTML help pages into memory once, when the catalog is built, and answers later
 * questions from that list. Regular expressions pick the head fields out of a page, and Qt's HTML
 * converter turns them into plain text. The constructor's sort fixes the page order that the table
 * of contents, the index entries and ties in a search rely on. Lookups and the contents hand out
 * pointers into the catalog's own list, so they must not outlive it.
 */
#include "shell/help_catalog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>

#include "shell/shared_files.h"

namespace t4e {

namespace {
// The pattern wants name directly before content, both in double quotes; a tag written otherwise
// counts as absent and gives an empty string.
QString metaContent(const QString& html, const QString& name) {
  const QRegularExpression re(
      QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"").arg(QRegularExpression::escape(name)),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(html);
  return m.hasMatch() ? QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().trimmed() : QString();
}

HelpTopic readTopic(const QString& path) {
  QFile f(path);
  HelpTopic t;
  t.file = QFileInfo(path).fileName();
  // A page that can't be opened still becomes a topic, with its file name and nothing else.
  if (!f.open(QIODevice::ReadOnly)) return t;
  const QString html = QString::fromUtf8(f.readAll());
  static const QRegularExpression titleRe("<title>(.*?)</title>",
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
  const auto m = titleRe.match(html);
  t.title = m.hasMatch() ? QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().trimmed() : t.file;
  t.section = metaContent(html, "section");
  if (t.section.isEmpty()) t.section = "General";
  // A missing or non-numeric order becomes 0, which places the page before those with a positive
  // order in its section.
  t.order = metaContent(html, "order").toInt();
  // Only semicolons separate keywords: "datapath; directory, create" gives two, the second keeping
  // its comma.
  for (const QString& k : metaContent(html, "keywords").split(';', Qt::SkipEmptyParts))
    if (!k.trimmed().isEmpty()) t.keywords << k.trimmed();
  static const QRegularExpression bodyRe("<body[^>]*>(.*)</body>",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
  const auto b = bodyRe.match(html);
  t.plainText = QTextDocumentFragment::fromHtml(b.hasMatch() ? b.captured(1) : html).toPlainText();
  return t;
}

// "General" has rank 9, the last of the ten; a section not in the list gets 10 and so comes after
// it.
int sectionRank(const QString& section) {
  const int i = helpSections().indexOf(section);
  return i < 0 ? helpSections().size() : i;
}

int occurrences(const QString& haystack, const QString& word) {
  return haystack.count(word);
}
}  // namespace

const QStringList& helpSections() {
  static const QStringList sections = {
      "Getting started", "Files and settings", "Data maintenance", "Selection", "Printing",
      "Electronic filing", "Reports", "Data transfer", "Help", "General"};
  return sections;
}

// Decomposition splits "é" into "e" and a combining accent, which is then dropped as a non-spacing
// mark: "Données" becomes "donnees".
QString foldForSearch(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) out += c.toLower();
  return out;
}

HelpCatalog::HelpCatalog(const QString& dir) {
  const QDir d(dir.isEmpty() ? sharedFile("help") : dir);
  for (const QString& name : d.entryList({"*.htm", "*.html"}, QDir::Files, QDir::Name))
    topics_ << readTopic(d.filePath(name));
  std::stable_sort(topics_.begin(), topics_.end(), [](const HelpTopic& a, const HelpTopic& b) {
    const int ra = sectionRank(a.section), rb = sectionRank(b.section);
    if (ra != rb) return ra < rb;
    // Unlisted sections share one rank, so comparing their names keeps the pages of each together,
    // as contents() needs.
    if (a.section != b.section) return a.section < b.section;
    if (a.order != b.order) return a.order < b.order;
    return a.title.localeAwareCompare(b.title) < 0;
  });
}

const HelpTopic* HelpCatalog::topic(const QString& file) const {
  for (const HelpTopic& t : topics_)
    if (t.file.compare(file, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

QList<QPair<QString, QList<const HelpTopic*>>> HelpCatalog::contents() const {
  QList<QPair<QString, QList<const HelpTopic*>>> out;
  for (const HelpTopic& t : topics_) {
    // Only the last group is checked, which is enough because the sort left the pages of a section
    // adjacent.
    if (out.isEmpty() || out.back().first != t.section) out.append({t.section, {}});
    out.back().second.append(&t);
  }
  return out;
}

QList<QPair<QString, QStringList>> HelpCatalog::index() const {
  QList<QPair<QString, QStringList>> out;
  for (const HelpTopic& t : topics_) {
    for (const QString& k : t.keywords) {
      // Spellings that differ in case or accents share one entry, shown as the first page in
      // catalog order spells it.
      auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) {
        return foldForSearch(e.first) == foldForSearch(k);
      });
      if (it == out.end()) out.append({k, {t.file}});
      else if (!it->second.contains(t.file)) it->second.append(t.file);
    }
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return foldForSearch(a.first) < foldForSearch(b.first);
  });
  return out;
}

QList<HelpSearchHit> HelpCatalog::search(const QString& query) const {
  // Folding comes first because \W here treats accented letters as separators and would cut a word
  // in two.
  const QStringList words = foldForSearch(query).split(QRegularExpression("\\W+"), Qt::SkipEmptyParts);
  QList<HelpSearchHit> hits;
  if (words.isEmpty()) return hits;
  for (const HelpTopic& t : topics_) {
    const QString title = foldForSearch(t.title);
    const QString text = foldForSearch(t.plainText + ' ' + t.keywords.join(' '));
    int score = 0;
    bool all = true;
    for (const QString& w : words) {
      // Matches count inside longer words too. A word found once in the title and three times in
      // the text or keywords scores 10 + 3 = 13.
      const int inTitle = occurrences(title, w), inText = occurrences(text, w);
      if (inTitle + inText == 0) { all = false; break; }
      score += 10 * inTitle + inText;
    }
    if (all) hits.append({t.file, t.title, score});
  }
  // Pages with equal scores stay in catalog order.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  return hits;
}

}  // namespace t4e
