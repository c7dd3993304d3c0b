/*
 * Builds one fixed list of class descriptors and hands it to the type dictionary at the first
 * registration call, then takes the same list out again at program end. Registering and
 * unregistering both go through the one list function, so the two sets cannot drift apart. The
 * work hangs on function-local statics: nothing happens until a caller asks for it, and the order
 * in which those statics are completed decides the order in which they are torn down.
 */
#include "input/engine/lx_registration.h"

#include "base/framework/zlk_data_dictionary.h"
#include "input/engine/lx_antw.h"
#include "input/engine/lx_antw_rs.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_opdracht.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vimano_item.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::RttiDataDictionary;

namespace input {

const std::vector<const zlk::ClassInfo*>& VimanoClasses() {
  // Filled during the first call and kept for the rest of the run. It holds addresses, not copies,
  // and owns none of the descriptors. A class left out here is not registered by
  // RegisterVimanoClasses; with the help and program entries the list has 83 + 3 = 86.
  static const std::vector<const zlk::ClassInfo*> classes = {
      // answers
      &TAntw::StaticClass(),
      &TAntwAlpha::StaticClass(),
      &TAntwAlphaRS::StaticClass(),
      &TAntwAlphaDb::StaticClass(),
      &TAntwAlphaDbVerw::StaticClass(),
      &TAntwAlphaQuery::StaticClass(),
      &TAntwAlphaQueryMulti::StaticClass(),
      &TAntwAlphaTable::StaticClass(),
      &TAntwAlphaTableMulti::StaticClass(),
      &TAntwAlphaVerw::StaticClass(),
      &TAntwData::StaticClass(),
      &TAntwGetal::StaticClass(),
      &TAntwFloat::StaticClass(),
      &TAntwFloatRS::StaticClass(),
      &TAntwFloatReken::StaticClass(),
      &TAntwFloatDb::StaticClass(),
      &TAntwFloatDbVerw::StaticClass(),
      &TAntwFloatQuery::StaticClass(),
      &TAntwFloatTable::StaticClass(),
      &TAntwFloatVerw::StaticClass(),
      &TAntwDate::StaticClass(),
      &TAntwDateRS::StaticClass(),
      &TAntwDateReken::StaticClass(),
      &TAntwDateVerw::StaticClass(),
      &TAntwInteger::StaticClass(),
      &TAntwIntegerRS::StaticClass(),
      &TAntwIntegerReken::StaticClass(),
      &TAntwIntegerDb::StaticClass(),
      &TAntwIntegerDbVerw::StaticClass(),
      &TAntwIntegerQuery::StaticClass(),
      &TAntwIntegerTable::StaticClass(),
      &TAntwIntegerVerw::StaticClass(),
      &TAntwDay::StaticClass(),
      &TAntwDayRS::StaticClass(),
      &TAntwDayReken::StaticClass(),
      &TAntwDayVerw::StaticClass(),
      &TAntwTime::StaticClass(),
      &TAntwTimeRS::StaticClass(),
      &TAntwTimeReken::StaticClass(),
      &TAntwTimeVerw::StaticClass(),
      &TAntwLang::StaticClass(),
      &TAntwVerwijs::StaticClass(),
      &TAntwSet::StaticClass(),
      &TAntwList::StaticClass(),
      &TAntwCollectie::StaticClass(),
      // commands
      &TRsOpdracht::StaticClass(),
      &TReken::StaticClass(),
      &TRekenDate::StaticClass(),
      &TRekenInt::StaticClass(),
      &TDbQuery::StaticClass(),
      &TDbQueryAlpha::StaticClass(),
      &TDbQueryAlphaMulti::StaticClass(),
      &TDbQueryGetal::StaticClass(),
      &TDbQueryInteger::StaticClass(),
      &TDbTable::StaticClass(),
      &TDbTableAlpha::StaticClass(),
      &TDbTableAlphaMulti::StaticClass(),
      &TDbTableGetal::StaticClass(),
      &TDbTableInteger::StaticClass(),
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
  // Every call gives the same vector, so the reference stays good until static destruction.
  return classes;
}

void RegisterVimanoClasses() {
  // Ties registration to an object's lifetime. The constructor calls VimanoClasses(), so that
  // vector is complete before this object is; statics are destroyed in reverse order of
  // completion, which leaves the vector still alive when the destructor reads it.
  struct Registration {
    Registration() { RttiDataDictionary().RegisterClasses(VimanoClasses()); }
    ~Registration() { RttiDataDictionary().UnregisterClasses(VimanoClasses()); }
  };
  // The first call to pass here runs the constructor, and concurrent callers wait for it; later
  // calls do nothing. If registering throws, the object does not count as made: the next call
  // tries again, and no unregistering follows at exit for the failed attempt.
  static const Registration registration;
}

}  // namespace input
