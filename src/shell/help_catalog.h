#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The help topics: HTML pages among the shared files, under help/ (shared_files.h). A page
// names its place in the table of contents and its index words in its head:
//
//   <title>Data files</title>
//   <meta name="section" content="Files and settings">
//   <meta name="order" content="20">
//   <meta name="keywords" content="data directory; datapath; directory, create">
//
// Sections appear in the order of helpSections(); inside a section, pages go by
// their order, then by title. Pages without a section are listed under "General".
namespace t4e {

struct HelpTopic {
  QString file;      // "Datapath.htm"
  QString title;
  QString section;
  int order = 0;
  QStringList keywords;
  QString plainText;  // the page without its markup, for the search
};

struct HelpSearchHit {
  QString file;
  QString title;
  int score = 0;
};

class HelpCatalog {
 public:
  // Reads every page of the shared help folder (or of `dir`, for tests).
  explicit HelpCatalog(const QString& dir = QString());

  const QList<HelpTopic>& topics() const { return topics_; }
  const HelpTopic* topic(const QString& file) const;

  // The table of contents: sections in order, each with its pages.
  QList<QPair<QString, QList<const HelpTopic*>>> contents() const;

  // The index: every keyword with the pages that list it, sorted without regard
  // to case or accents.
  QList<QPair<QString, QStringList>> index() const;

  // Pages holding every word of `query` (case and accents ignored), the best first:
  // words in the title count more than words in the text.
  QList<HelpSearchHit> search(const QString& query) const;

 private:
  QList<HelpTopic> topics_;
};

const QStringList& helpSections();

// Text folded for comparing: lower case, accents removed.
QString foldForSearch(const QString& text);

}  // namespace t4e
