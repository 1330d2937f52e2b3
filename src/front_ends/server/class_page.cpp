/*
 * Builds the class page as one string of HTML, with its style and script inside, and the
 * Content-Security-Policy that lets that script run. ClassPage writes the head, introduction,
 * headings, a row for each pupil, the dashboard's sections when history is given, and the script
 * last. Markup and script depend on each other: the script finds the table and the button by id
 * and sorts by the data-kind and data-v attributes written into the table.
 */
#include "front_ends/server/class_page.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstdio>

#include "history/svg_plot.h"

namespace class_server {

namespace {

// The band classes passed, examples and demonstration are the names BandClass returns. Printing
// hides the links and the dashboard, leaving the table in small type on a landscape page.
constexpr char kHead[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Calcuvane Fractions: the class</title>
<style>
body { font-family: sans-serif; margin: 1em; color: #111; }
h1 { font-size: 1.3em; margin: 0 0 .3em; }
p { margin: .2em 0 .6em; }
table { border-collapse: collapse; font-size: .85em; }
th, td { border: 1px solid #999; padding: .2em .35em; text-align: center; }
thead th { background: #eee; cursor: pointer; vertical-align: bottom; font-weight: 600; }
thead th[aria-sort=ascending]::after { content: " \25B2"; }
thead th[aria-sort=descending]::after { content: " \25BC"; }
tbody th { text-align: left; white-space: nowrap; font-weight: normal; }
td { white-space: nowrap; }
td.step { text-align: left; white-space: normal; }
caption { text-align: left; font-weight: 600; padding: 0 0 .3em; }
.passed { background: #b9e4b9; }
.examples { background: #fbe49a; }
.demonstration { background: #f3b3b3; }
.key span { padding: 0 .4em; margin-right: .4em; }
.dashboard { margin-top: 1.5em; max-width: 60em; }
.dashboard h2 { font-size: 1.1em; margin: 1.2em 0 .3em; }
.dashboard th, .dashboard td { text-align: left; }
.dashboard caption { text-align: left; font-weight: 600; }
.plot svg { max-width: 100%; height: auto; }
@media print {
  @page { size: landscape; margin: 7mm; }
  body { margin: 0; font-size: 6.5pt; }
  h1 { font-size: 9pt; margin: 0; }
  p { margin: 0 0 1mm; }
  .links, .dashboard { display: none; }
  table { font-size: 6.5pt; width: 100%; }
  th, td { padding: .2mm .6mm; }
  td.step { white-space: nowrap; }
  thead th { cursor: auto; }
  thead th::after { content: "" !important; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
</style>
</head>
<body>
)";

// A column's sort key is data-v, not the text shown. An empty number counts as -1, so a topic not
// practised sorts below a score of 0. aria-sort holds the state: a first click sorts ascending,
// the next on the same heading descending, and another column starts ascending again. The rows are
// copied to an array because body.rows is live; appendChild then moves each row to its new place.
constexpr char kScript[] = R"((function () {
  var table = document.getElementById('class');
  var body = table.tBodies[0];
  var heads = table.tHead.rows[0].cells;
  function sortBy(column) {
    var head = heads[column];
    var numeric = head.getAttribute('data-kind') === 'number';
    var descending = head.getAttribute('aria-sort') === 'ascending';
    for (var i = 0; i < heads.length; i++) heads[i].removeAttribute('aria-sort');
    head.setAttribute('aria-sort', descending ? 'descending' : 'ascending');
    var rows = Array.prototype.slice.call(body.rows);
    var key = function (row) {
      var v = row.cells[column].getAttribute('data-v');
      return numeric ? (v === '' ? -1 : Number(v)) : v;
    };
    rows.sort(function (a, b) {
      var x = key(a), y = key(b);
      var order = x < y ? -1 : (x > y ? 1 : 0);
      return descending ? -order : order;
    });
    rows.forEach(function (row) { body.appendChild(row); });
  }
  Array.prototype.forEach.call(heads, function (head, column) {
    head.tabIndex = 0;
    head.addEventListener('click', function () { sortBy(column); });
    head.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); sortBy(column); }
    });
  });
  document.getElementById('print').addEventListener('click', function () { window.print(); });
})();
)";

void PutEscaped(std::string& out, const std::string& text) { out += history::Escaped(text); }

const char* BandClass(classroom::Band band) {
  switch (band) {
    case classroom::Band::Passed: return "passed";
    case classroom::Band::ExamplesAgain: return "examples";
    case classroom::Band::DemonstrationAgain: return "demonstration";
    case classroom::Band::None: break;
  }
  return "";
}

// The script attaches a listener to the button with id print and would fail without it. The bounds
// 80 and 50 are plain text here, so they must be kept in step with whatever sets a cell's band.
void PutIntro(std::string& out, std::size_t pupils, bool withHistory) {
  out += "<h1>The class: " + std::to_string(pupils) + (pupils == 1 ? " pupil" : " pupils") +
         ", the last Practice of each topic</h1>\n"
         "<p class=\"links\"><a href=\"/api/class.csv\" download=\"class.csv\">All results as CSV</a> &middot; ";
  // The file's name, with the class and the day, comes with the answer.
  if (withHistory) out += "<a href=\"/api/history.csv\" download>Every answer kept, as CSV</a> &middot; ";
  out +=
      "<a href=\"/api/studat.dat\" download=\"studat.dat\">Backup of the records (studat.dat)</a> &middot; "
      "<button id=\"print\" type=\"button\">Print</button> &middot; Click a column's heading to sort by it.</p>\n"
      "<p class=\"key\">Tried/right count the tutor's entries, not problems: each problem takes two or "
      "more. Score: <span class=\"passed\">\u2713 80 and up: passed</span>"
      "<span class=\"examples\">\u25B3 50 to 79: Examples with Help again</span>"
      "<span class=\"demonstration\">\u2717 below 50: Demonstration again</span>. Next step: what the tutor "
      "told the pupil after the last Practice.</p>\n";
}

void PutHeadings(std::string& out) {
  out +=
      "<table id=\"class\">\n<caption>Each pupil's last Practice of each topic: tried/right and score, the date "
      "and the next step</caption>\n<thead><tr><th data-kind=\"text\" scope=\"col\">Pupil</th>";
  // Columns must come in the order PutRow writes its cells, since the script uses a heading's
  // position to find the cell.
  for (int index = 0; index < records::kTopicCount; ++index) {
    out += "<th data-kind=\"number\" scope=\"col\">";
    out += records::TopicName(index);
    out += "</th>";
  }
  out +=
      "<th data-kind=\"text\" scope=\"col\">Last Practice</th><th data-kind=\"text\" scope=\"col\">Next step</th>"
      "</tr></thead>\n<tbody>\n";
}

// An arrow beside a score: better or worse than the Practice before.
const char* TrendMark(int trend) {
  if (trend > 0) return " <span title=\"better than the Practice before\">\u2191</span>";
  if (trend < 0) return " <span title=\"worse than the Practice before\">\u2193</span>";
  return "";
}

void PutCell(std::string& out, const classroom::TopicCell& cell, int trend) {
  if (!cell.practised) {
    out += "<td data-v=\"\"></td>";
    return;
  }
  char text[160];
  // Tried comes first: 10 tried and 8 right at 80 percent shows as 10/8 80%. snprintf cuts what
  // exceeds 159 bytes, so if the advice grows the buffer must grow too, or the tag is left broken.
  std::snprintf(text, sizeof text, "<td class=\"%s\" data-v=\"%d\" title=\"%s\">%d/%d %d%% %s", BandClass(cell.band),
                cell.percent, classroom::BandAdvice(cell.band), cell.tried, cell.correct, cell.percent,
                classroom::BandMark(cell.band));
  out += text;
  out += TrendMark(trend);
  out += "</td>";
}

// 0 stands for no history, no entry for the pupil and no entry for the topic alike, and TrendMark
// draws nothing for it. The row's topic index is looked up as the history's topic number, so both
// must count alike.
int TrendOf(const ClassPageHistory* history, const classroom::PupilRow& row, int topic) {
  if (!history) return 0;
  const auto pupil = history->trends.find({row.lastName, row.firstName});
  if (pupil == history->trends.end()) return 0;
  const auto found = pupil->second.find(topic);
  return found == pupil->second.end() ? 0 : found->second;
}

void PutRow(std::string& out, const classroom::PupilRow& row, const ClassPageHistory* history) {
  out += "<tr><th scope=\"row\" data-v=\"";
  // The key puts the last name first, so sorting this column goes by last name and then first.
  PutEscaped(out, row.lastName + ", " + row.firstName);
  out += "\">";
  const bool linked = history && !history->pupilAddress.empty();
  if (linked) {
    out += "<a href=\"";
    PutEscaped(out, history->pupilAddress + row.lastName + "/" + row.firstName);
    out += "\">";
  }
  PutEscaped(out, row.lastName + ", " + row.firstName);
  out += linked ? "</a></th>" : "</th>";
  for (int topic = 0; topic < records::kTopicCount; ++topic)
    PutCell(out, row.topics[topic], TrendOf(history, row, topic));
  const std::string date = classroom::DateText(row.lastPractice);
  out += "<td data-v=\"" + date + "\">" + date + "</td><td class=\"step\" data-v=\"";
  PutEscaped(out, row.nextStep);
  out += "\">";
  PutEscaped(out, row.nextStep);
  out += "</td></tr>\n";
}

std::string Base64(const unsigned char* bytes, std::size_t size) {
  // Four characters for each three bytes begun, and one for the NUL EVP_EncodeBlock writes: 32
  // bytes need 4 * 11 + 1 = 45, and the returned length of 44 drops the NUL.
  std::string text(4 * ((size + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

std::string ClassPage(const std::vector<classroom::PupilRow>& rows, const ClassPageHistory* history) {
  std::string out;
  out.reserve(4096 + rows.size() * 900);
  out += kHead;
  PutIntro(out, rows.size(), history != nullptr);
  PutHeadings(out);
  for (const classroom::PupilRow& row : rows) PutRow(out, row, history);
  out += "</tbody>\n</table>\n";
  // Put in as it stands, so it must already be HTML with its text escaped.
  if (history) out += history->below;
  // Nothing may be written between the tags but kScript: one more character changes the hash and
  // the browser refuses the script. It comes after the table and the button because it looks them
  // up as soon as it runs.
  out += "<script>";
  out += kScript;
  out += "</script>\n</body>\n</html>\n";
  return out;
}

const std::string& ClassPagePolicy() {
  static const std::string policy = [] {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // The literal's closing NUL is left out of the hash, as it is not sent in the page.
    SHA256(reinterpret_cast<const unsigned char*>(kScript), sizeof kScript - 1, digest);
    return "default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-" + Base64(digest, sizeof digest) +
           "'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
  }();
  return policy;
}

}  // namespace class_server
