#include "filing/make_file.h"

#include <QFile>

#include "filing/code_table_lookup.h"
#include "filing/return_records.h"
#include "filing/return_totals.h"
#include "filing/work_files.h"
#include "maintenance/code_table.h"
#include "maintenance/payer_store.h"
#include "records/file_messages.h"
#include "selection/job_codes.h"
#include "selection/listing.h"
#include "selection/selection_readers.h"
#include "shell/globals.h"

namespace t4e::filing {

namespace {

constexpr int kSummaryCountDigits = 6;
constexpr int kRecipientsBetweenProgress = 256;

MakeFileOutcome stopped(MakeFileOutcome::Result r, const Status& s = {}) {
  MakeFileOutcome o;
  o.result = r;
  o.status = s;
  return o;
}

MakeFileOutcome refused(FiledAmountProblem problem, const Payer& payer) {
  MakeFileOutcome o;
  o.result = MakeFileOutcome::Refused;
  problem.payer = describePayer(payer);
  o.problem = std::move(problem);
  return o;
}

// The three work files of a run, written side by side and put in place together.
class WorkFiles {
 public:
  WorkFiles()
      : data_(kReturnWorkFile, "RctDataT4E"),
        sums_(kSummaryWorkFile, "RctSumsT4E"),
        slips_(kSlipWorkFile, "RctSlipsT4E") {}

  Status open() {
    for (WorkFileWriter* w : {&data_, &sums_, &slips_}) {
      const Status s = w->open();
      if (!s.ok()) return s;
    }
    return {};
  }
  WorkFileWriter& data() { return data_; }
  WorkFileWriter& sums() { return sums_; }

  // The summaries first and the return work file last; when one cannot be put in
  // place, those already in place are taken away again.
  Status commit() {
    const std::pair<WorkFileWriter*, const char*> order[] = {
        {&sums_, kSummaryWorkFile}, {&slips_, kSlipWorkFile}, {&data_, kReturnWorkFile}};
    QStringList placed;
    for (const auto& [writer, name] : order) {
      const Status s = writer->commit();
      if (!s.ok()) {
        for (const QString& f : placed) QFile::remove(f);
        discard();
        return s;
      }
      placed << name;
    }
    return {};
  }
  void discard() {
    for (WorkFileWriter* w : {&data_, &sums_, &slips_}) w->discard();
  }

 private:
  WorkFileWriter data_, sums_, slips_;
};

}  // namespace

MakeFileOutcome RevCanMakeFile(Session& session, const Progress& progress) {
  const GlobalValues g = G();
  Status s = deleteWorkFiles();
  if (!s.ok()) return stopped(MakeFileOutcome::CannotStart, s);

  File<Employee> recipients(session, recipientFileName);
  File<Payer> payers(session, payerFileName);
  TaggedPayers tags(session, g.user, job::InternetFiling);
  File<Transmitter> transmitters(session, kTransmitterFile);
  File<User> users(session, kUsersFile);
  CodeTable codeTable(session);
  for (FileBase* f : std::initializer_list<FileBase*>{&recipients, &payers, &transmitters, &users}) {
    s = f->open();
    if (!s.ok()) return stopped(MakeFileOutcome::CannotStart, s);
  }
  s = tags.open();
  if (!s.ok()) return stopped(MakeFileOutcome::CannotStart, s);
  s = codeTable.open();
  if (!s.ok()) return stopped(MakeFileOutcome::CannotStart, s);
  WorkFiles files;
  s = files.open();
  if (!s.ok()) return stopped(MakeFileOutcome::CannotStart, s);

  // A stop from here on leaves no work file: the writers are discarded.
  auto fail = [&](MakeFileOutcome o) {
    files.discard();
    return o;
  };

  // A transmitter that is missing is filed blank; one that cannot be read stops the run.
  s = transmitters.fetchByAutoNumber(1);
  const bool haveTransmitter = s.ok();
  if (!s.ok() && !s.notFound()) return fail(stopped(MakeFileOutcome::Failed, s));
  const Transmitter transmitter = haveTransmitter ? transmitters.rec : Transmitter();
  const CodeTableLookup codes(codeTable);
  TransmitterRecord rct = buildTransmitterRecord(haveTransmitter ? &transmitter : nullptr, codes);
  if (!codeTable.readError().ok()) return fail(stopped(MakeFileOutcome::Failed, codeTable.readError()));
  s = files.data().append(rct.bytes());
  if (!s.ok()) return fail(stopped(MakeFileOutcome::Failed, s));

  s = users.fetchByAutoNumber(g.user);
  const bool haveOperator = s.ok();
  if (!s.ok() && !s.notFound()) return fail(stopped(MakeFileOutcome::Failed, s));
  const User operatorRecord = haveOperator ? users.rec : User();
  const QString dataType = transmitter.FEDDATATYPE.str();
  // A payer is filed only when the job-7 list shows it (current tax year, Internet
  // filing, slips, the transmitter's data type): a tag row made some other way
  // never puts a payer the list hides into the return.
  const PayerFilter listed = payerFilterFor(session, job::InternetFiling);

  // The tag rows first: the progress then counts recipients read (plus one per
  // payer), so that one large payer moves the bar as well.
  const int keyPayer = employeeLayout().keyIndex("EMP:KeyPayer");
  std::vector<TagFile> tagged;
  while (tags.next()) tagged.push_back(tags.row());
  if (!tags.error().ok()) return fail(stopped(MakeFileOutcome::Failed, tags.error()));
  auto payerOf = [](const TagFile& tag) { return tag.PAYERAUTOINC ? tag.PAYERAUTOINC : tag.PTR; };
  std::vector<int64_t> onFile;
  int64_t total = int64_t(tagged.size());
  for (const TagFile& tag : tagged) {
    recipients.setOrder(keyPayer, {KeyValue(payerOf(tag))});
    onFile.push_back(std::max<int64_t>(0, recipients.count(true)));  // for the progress only
    total += onFile.back();
  }
  int summaries = 0;
  int64_t slips = 0;
  int64_t done = 0;
  SummaryRecord sums;
  for (size_t t = 0; t < tagged.size(); ++t) {
    const TagFile& tag = tagged[t];
    const int64_t before = done;
    s = payers.fetchByAutoNumber(payerOf(tag));
    if (!s.ok() && !s.notFound()) return fail(stopped(MakeFileOutcome::Failed, s));
    if (s.ok() && listed.accepts(payers.rec)) {
      const Payer payer = payers.rec;
      StartPayerSummary(sums, payer, haveOperator ? &operatorRecord : nullptr);
      int64_t payerSlips = 0;
      recipients.setOrder(keyPayer, {KeyValue(payer.AUTOINC)});
      for (;;) {
        s = recipients.next();
        if (s.endOfFile()) break;
        if (!s.ok()) return fail(stopped(MakeFileOutcome::Failed, s));
        if (++done % kRecipientsBetweenProgress == 0 && progress && !progress(std::min(done, total), total))
          return fail(stopped(MakeFileOutcome::Cancelled));
        const Employee& e = recipients.rec;
        if (e.PRINT_T4E == 0) continue;
        FiledAmountProblem problem;
        if (const int box = negativeFiledBox(e, &problem.cents)) {
          problem.box = box;
          problem.recipient = describeRecipient(e);
          return fail(refused(problem, payer));
        }
        const SlipRecord slip = buildSlipRecord(e, payer, dataType);
        if (const auto overflow = AddSlipToSummary(sums, slip, e)) return fail(refused(*overflow, payer));
        s = files.data().append(slip.bytes());
        if (!s.ok()) return fail(stopped(MakeFileOutcome::Failed, s));
        ++payerSlips;
      }
      // The payer's own count of its slips must agree with the slips read: a
      // recipient file that lost records (or came from elsewhere) is never filed.
      if (payer.NUMBERSLIPST4E != payerSlips) {
        FiledAmountProblem problem;
        problem.kind = FiledAmountProblem::SlipCountDiffers;
        problem.stored = payer.NUMBERSLIPST4E;
        problem.found = payerSlips;
        return fail(refused(problem, payer));
      }
      if (payerSlips > 0) {
        if (!fitsDigits(summaries + 1, kSummaryCountDigits))
          return fail(refused({FiledAmountProblem::TooManySummaries, 0, 0, {}, {}}, payer));
        EndPayerSummary(sums, payer);
        ++summaries;
        slips += payerSlips;
        s = files.sums().append(sums.bytes());
        if (s.ok()) s = files.data().append(returnPart(sums));
        if (!s.ok()) return fail(stopped(MakeFileOutcome::Failed, s));
      }
    }
    done = std::max(done, before + onFile[t]) + 1;  // a payer passed over counts as read
    if (progress && !progress(std::min(done, total), total)) return fail(stopped(MakeFileOutcome::Cancelled));
  }

  setSummaryCount(rct, summaries);
  s = files.data().rewriteFirst(rct.bytes());
  if (!s.ok()) return fail(stopped(MakeFileOutcome::Failed, s));
  const int64_t bytes = files.data().written();
  s = files.commit();
  if (!s.ok()) return stopped(MakeFileOutcome::Failed, s);
  MakeFileOutcome o;
  o.summaries = summaries;
  o.slips = slips;
  o.bytes = bytes;
  return o;
}

QString MakeFileOutcome::caption(int language) const {
  const bool fr = isFrench(language);
  switch (result) {
    case Made: return {};
    case Cancelled: return fr ? QString::fromUtf8("Traitement annulé") : QString("Filing Cancelled");
    case Refused: return problem.caption(language);
    case CannotStart:
    case Failed: break;
  }
  return fileMessage(status, fr ? 1 : 0).caption;
}

QString MakeFileOutcome::text(int language) const {
  const bool fr = isFrench(language);
  switch (result) {
    case Made: return {};
    case Cancelled:
      return fr ? QString::fromUtf8("Le traitement a été annulé.|Aucune déclaration n'a été écrite "
                                    "et aucun rapport n'a été imprimé.")
                : QString("The filing run was cancelled.|No return was written and no report was printed.");
    case Refused: return problem.text(language);
    case CannotStart:
    case Failed: break;
  }
  return fileMessage(status, fr ? 1 : 0).text +
         (fr ? QString::fromUtf8("|Aucune déclaration n'a été écrite.") : QString("|No return was written."));
}

}  // namespace t4e::filing
