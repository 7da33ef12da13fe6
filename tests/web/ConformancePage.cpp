// The library's page for the conformance cases, without the program: the
// table's form, made anew for each case, and the changes made through its
// controls, at the driver's call (conformance-tests.mjs); the reports come
// from the browser's real input.
#include <emscripten.h>

#include <memory>
#include <string>

#include "okno/core/Application.h"
#include "okno/core/Cp1250.h"
#include "okno/core/Platform.h"
#include "okno/web/WebPlatform.h"
#include "shared/ConformanceCases.h"

namespace {

using conformance::Cases;

std::unique_ptr<conformance::TConformanceForm> form;
std::string answer;

std::string Quoted(const std::string& cp1250) {
  std::string out = "\"";
  for (char c : okno::Cp1250ToUtf8(cp1250)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string CasesJson() {
  std::string json = "[";
  for (const conformance::TCase& c : Cases()) {
    if (json.size() > 1) json += ",";
    json += "{\"name\":" + Quoted(c.name) + ",\"notOn\":" + Quoted(c.notOn) +
            ",\"whyNot\":" + Quoted(c.whyNot) + ",\"steps\":[";
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const conformance::TStep& s = c.steps[i];
      json += std::string(i ? "," : "") + "{\"act\":\"" + conformance::ActName(s.act) +
              "\",\"report\":" + (conformance::IsReport(s.act) ? "true" : "false") +
              ",\"control\":" + Quoted(s.control) + ",\"text\":" + Quoted(s.text) + "}";
    }
    json += "],\"expect\":[";
    for (size_t i = 0; i < c.expect.size(); ++i) {
      const conformance::TExpect& e = c.expect[i];
      json += std::string(i ? "," : "") + "{\"read\":\"" + conformance::ReadName(e.read) +
              "\",\"control\":" + Quoted(e.control) + ",\"value\":" + Quoted(e.value) +
              ",\"differsOn\":" + Quoted(e.differsOn) + ",\"why\":" + Quoted(e.why) + "}";
    }
    json += "]}";
  }
  return json + "]";
}

}  // namespace

extern "C" {
// The table, as JSON.
EMSCRIPTEN_KEEPALIVE const char* conformance_cases() {
  answer = CasesJson();
  return answer.c_str();
}

// A fresh form, shown.
EMSCRIPTEN_KEEPALIVE void conformance_start() {
  form.reset();
  form = std::make_unique<conformance::TConformanceForm>(nullptr);
  ReadForm(*form, conformance::kForm);
  Application->Realise(*form);
  form->Show();
}

// Step number step of case index, a change.
EMSCRIPTEN_KEEPALIVE void conformance_change(int index, int step) {
  conformance::Change(*form, Cases().at(index).steps.at(step), "conformance-picture.bmp");
}

// What the handlers saw: OnKeyDown's keys, else the clicks.
EMSCRIPTEN_KEEPALIVE const char* conformance_handlers(int keys) {
  answer =
      conformance::HandlerRead(*form, keys ? conformance::TRead::Keys : conformance::TRead::Clicks);
  return answer.c_str();
}
}

int main() {
  SetProgramName("Okno");
  Application->SetPlatform(std::make_unique<okno::web::TWebPlatform>());
  Application->Initialize();
  return 0;
}
