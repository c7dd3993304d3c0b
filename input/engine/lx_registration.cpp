#include "input/engine/lx_registration.h"

#include "base/framework/zlk_data_dictionary.h"
#include "input/engine/lx_antw.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vimano_item.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

const std::vector<const zlk::ClassInfo*>& VimanoClasses() {
  static const std::vector<const zlk::ClassInfo*> classes = {
      // answers
      &TAntw::StaticClass(),
      &TAntwAlpha::StaticClass(),
      &TAntwAlphaVerw::StaticClass(),
      &TAntwData::StaticClass(),
      &TAntwGetal::StaticClass(),
      &TAntwFloat::StaticClass(),
      &TAntwFloatVerw::StaticClass(),
      &TAntwDate::StaticClass(),
      &TAntwDateVerw::StaticClass(),
      &TAntwInteger::StaticClass(),
      &TAntwIntegerVerw::StaticClass(),
      &TAntwDay::StaticClass(),
      &TAntwDayVerw::StaticClass(),
      &TAntwTime::StaticClass(),
      &TAntwTimeVerw::StaticClass(),
      &TAntwLang::StaticClass(),
      &TAntwVerwijs::StaticClass(),
      &TAntwSet::StaticClass(),
      &TAntwList::StaticClass(),
      &TAntwCollectie::StaticClass(),
      // tests and blocks
      &TOptie::StaticClass(),
      &TTest::StaticClass(),
      &TTestGetal::StaticClass(),
      &TTestList::StaticClass(),
      &TTestVerw::StaticClass(),
      &TTestVerwList::StaticClass(),
      &TAntwBlok::StaticClass(),
      &TAntwBlokCollectie::StaticClass(),
      &TAntwBlokGetal::StaticClass(),
      &TAntwBlokList::StaticClass(),
      // questions and pages
      &TVraag::StaticClass(),
      &TVraagAlpha::StaticClass(),
      &TVraagCollectie::StaticClass(),
      &TVraagData::StaticClass(),
      &TVraagDate::StaticClass(),
      &TVraagDay::StaticClass(),
      &TVraagFloat::StaticClass(),
      &TVraagInteger::StaticClass(),
      &TVraagLang::StaticClass(),
      &TVraagTime::StaticClass(),
      &TVraagVerwijs::StaticClass(),
      &TVraagList::StaticClass(),
      &TPagina::StaticClass(),
      &TPaginaList::StaticClass(),
      // help and the program
      &THelp::StaticClass(),
      &THelpList::StaticClass(),
      &TProgramma::StaticClass(),
  };
  return classes;
}

void RegisterVimanoClasses() {
  struct Registration {
    Registration() { RttiDataDictionary().RegisterClasses(VimanoClasses()); }
    ~Registration() { RttiDataDictionary().UnregisterClasses(VimanoClasses()); }
  };
  static const Registration registration;
}
