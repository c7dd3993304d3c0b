// The question list and its pages: page titles and the page index, and when lookups must run.
#include "input/engine/lx_vraag_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "input/engine/lx_vimano_item.h"

using zlk::NewComposite;

namespace input {
namespace {

TEST(Pagina, TitleTrimmingAndIndex) {
  auto page = NewComposite<TPagina>();
  page->SetTekst(" ** Bedrijfsgegevens ** ");
  EXPECT_EQ(page->Tekst(), "Bedrijfsgegevens");

  auto pages = NewComposite<TPaginaList>();
  for (const char* code : {"P1      ", "p1", "ALT\0\0"}) {
    auto p = NewComposite<TPagina>();
    p->SetNaam(code);
    pages->IndexItem(p.get());
    p.release()->AddTo(pages.get(), -1);
  }
  EXPECT_EQ(pages->FindPagina("p1"), pages->Pagina(1));  // the first of a duplicate code stays
  EXPECT_EQ(pages->FindPagina(" P1 "), pages->Pagina(1));
  EXPECT_EQ(pages->FindPagina("alt"), pages->Pagina(3));
  EXPECT_EQ(ZoekOpNaam(pages.get(), "x"), nullptr);
  EXPECT_EQ(ItemNr(pages.get(), 2), pages->Pagina(2));
  EXPECT_EQ(ItemNr(pages.get(), 4), nullptr);
  pages->Delete(0, false);  // an item that goes leaves the index
  EXPECT_EQ(pages->FindPagina("P1"), nullptr);
}

TEST(VraagList, OpzoekenNodigOncePerChange) {
  auto list = NewComposite<TVraagList>();
  int a = 0, b = 0;
  EXPECT_TRUE(list->OpzoekenNodig(&a));  // another command than the last
  EXPECT_FALSE(list->OpzoekenNodig(&a));
  list->SetGewijzigd(true);
  EXPECT_TRUE(list->OpzoekenNodig(&a));  // a change: once
  EXPECT_FALSE(list->OpzoekenNodig(&a));
  EXPECT_TRUE(list->Gewijzigd());
  EXPECT_TRUE(list->OpzoekenNodig(&b));
}

}  // namespace
}  // namespace input
