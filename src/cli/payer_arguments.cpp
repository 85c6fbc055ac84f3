#include "cli/payer_arguments.h"

#include <set>

#include "cli/command.h"
#include "records/file_messages.h"
#include "records/records.h"
#include "records/storage.h"

namespace t4e::cli {

bool parse(const QString& command, const QStringList& args, const QStringList& valued, const QStringList& flags,
           Arguments* out) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (flags.contains(a)) {
      out->values[a];
      continue;
    }
    if (valued.contains(a)) {
      const qsizetype before = out->values[a].size();
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) {
        out->values[a] << args[++i];
        if (a != "--payer") break;
      }
      if (out->values[a].size() == before) {
        err("t4e-cli " + command + ": " + a + " needs a value (t4e-cli " + command + " --help)");
        return false;
      }
      continue;
    }
    if (a.startsWith("--")) {
      err("t4e-cli " + command + ": unknown argument " + a + " (t4e-cli " + command + " --help)");
      return false;
    }
    out->positional << a;
  }
  return true;
}

bool choosePayers(const QString& command, const QString& payerFile, const QStringList& ids, bool all,
                  std::vector<int32_t>* numbers) {
  Session session;
  File<Payer> payers(session, payerFile);
  payers.setReadOnly(true);
  const Status s = payers.open();
  if (!s.ok()) {
    err("t4e-cli " + command + ": " + plainMessageText(s));
    return false;
  }
  std::set<int32_t> wanted;
  for (const QString& id : ids) {
    payers.setOrder(payers.layout().keyIndex("PYR:KeyUser"), {KeyValue(id)});
    std::vector<int32_t> found;
    while (payers.next().ok()) found.push_back(payers->AUTOINC);
    if (found.size() != 1) {
      err("t4e-cli " + command + ": " +
          (found.empty() ? "no payer has the identifier " + id
                         : QString("%1 payers have the identifier %2; give each payer its own identifier first")
                               .arg(found.size()).arg(id)));
      return false;
    }
    wanted.insert(found.front());
  }
  payers.setOrder(payers.layout().keyIndex("PYR:KeySumName"));
  while (payers.next().ok())
    if (all || wanted.count(payers->AUTOINC)) numbers->push_back(payers->AUTOINC);
  return true;
}

}  // namespace t4e::cli
