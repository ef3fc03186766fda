// SPDX-License-Identifier: MIT
// A form made in Designer shows as designed: the same form with each
// widget's properties in Designer's order and in reversed order, read with
// QUiLoader (through the plugin) and compiled with uic. A wrapping label
// keeps the width it was designed with and wraps there, an auto-sized one
// follows its text, and all four forms draw the same pixels. A form whose
// QLabels were promoted to the label keeps their texts, formats and QLabel
// properties.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUiLoader>

#include <memory>
#include <string>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "ui_designed_form.h"
#include "ui_designed_form_reversed.h"
#include "ui_qlabel_swapped_form.h"

namespace {

using kxqt::TKxLabel;

struct TForm {
  std::string Name;
  std::unique_ptr<QWidget> Widget;
};

std::unique_ptr<QWidget> Loaded(const char* File) {
  QUiLoader Loader;
  Loader.clearPluginPaths();
  Loader.addPluginPath(QFileInfo(QStringLiteral(KX_DESIGNER_PLUGIN_PATH)).absolutePath());
  QFile Ui(QStringLiteral(KX_SOURCE_DIR "/tests/designer/forms/") + QString::fromLatin1(File));
  if (!Ui.open(QIODevice::ReadOnly)) return nullptr;
  return std::unique_ptr<QWidget>(Loader.load(&Ui));
}

template <typename TUi>
std::unique_ptr<QWidget> Compiled() {
  auto Form = std::make_unique<QWidget>();
  TUi Ui;
  Ui.setupUi(Form.get());
  return Form;
}

std::vector<TForm> AllForms() {
  std::vector<TForm> Forms;
  Forms.push_back({"QUiLoader, Designer's order", Loaded("designed_form.ui")});
  Forms.push_back({"QUiLoader, reversed order", Loaded("designed_form_reversed.ui")});
  Forms.push_back({"uic, Designer's order", Compiled<Ui::DesignedForm>()});
  Forms.push_back({"uic, reversed order", Compiled<Ui::DesignedFormReversed>()});
  for (TForm& F : Forms) {
    if (!F.Widget) continue;
    F.Widget->setAttribute(Qt::WA_DontShowOnScreen);
    F.Widget->show();
  }
  return Forms;
}

const TKxLabel* Label(const TForm& F, const char* Name) {
  return F.Widget->findChild<const TKxLabel*>(QString::fromLatin1(Name));
}

// A label of fixed width: at its designed place and width, as high as its
// text there, on more than one line.
void ExpectWrapsAsDesigned(const TKxLabel* L, QPoint Place, int Width) {
  ASSERT_NE(L, nullptr);
  EXPECT_FALSE(L->autoSizeWidth());
  EXPECT_EQ(L->pos(), Place);
  EXPECT_EQ(L->width(), Width);
  EXPECT_EQ(L->height(), L->heightForWidth(Width));
  EXPECT_GT(L->height(), L->heightForWidth(100000));  // wrapped
}

TEST(DesignerForms, ShowAsDesignedWhateverThePropertyOrder) {
  const std::vector<TForm> Forms = AllForms();
  QImage First;
  for (const TForm& F : Forms) {
    SCOPED_TRACE(F.Name);
    ASSERT_NE(F.Widget, nullptr);
    ExpectWrapsAsDesigned(Label(F, "body"), QPoint(10, 40), 300);
    ExpectWrapsAsDesigned(Label(F, "inner"), QPoint(8, 8), 200);

    const TKxLabel* Body = Label(F, "body");
    EXPECT_EQ(Body->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(Body->compressSpaces());
    EXPECT_EQ(Body->textAlignment(), Qt::AlignHCenter);
    // The hover link font has the designed size and follows the text font
    // otherwise; the normal link font follows it wholly.
    EXPECT_EQ(Body->linkFontHover().pointSize(), 12);
    EXPECT_EQ(Body->linkFontHover().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(Body->linkFontHover().underline());
    EXPECT_EQ(Body->linkFontNormal().pointSize(), 10);
    EXPECT_EQ(Body->linkColorNormal(), QColor(0, 128, 0));

    // Auto-sized: its place kept, its width from the text up to maxWidth.
    const TKxLabel* Title = Label(F, "title");
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->pos(), QPoint(10, 10));
    EXPECT_EQ(Title->size(), Title->sizeHint());
    EXPECT_LE(Title->width(), 120);
    EXPECT_EQ(Title->tabWidth(), 4);

    const QImage Picture = F.Widget->grab().toImage();
    if (First.isNull())
      First = Picture;
    else
      EXPECT_TRUE(Picture == First) << "draws other pixels than the first form";
  }
}

// QLabels of a form promoted to the label, read with QUiLoader and compiled
// with uic: each text in the format the form gives it, with QLabel's
// properties as designed.
TEST(DesignerForms, PromotedQLabelsKeepTheirFormatsAndProperties) {
  std::vector<TForm> Forms;
  Forms.push_back({"QUiLoader", Loaded("qlabel_swapped_form.ui")});
  Forms.push_back({"uic", Compiled<Ui::QLabelSwappedForm>()});
  QImage First;
  for (TForm& F : Forms) {
    SCOPED_TRACE(F.Name);
    ASSERT_NE(F.Widget, nullptr);
    F.Widget->setAttribute(Qt::WA_DontShowOnScreen);
    F.Widget->show();

    const TKxLabel* Rich = Label(F, "rich");
    ASSERT_NE(Rich, nullptr);
    EXPECT_FALSE(Rich->markupText());
    EXPECT_EQ(Rich->textFormat(), Qt::RichText);
    EXPECT_EQ(Rich->visibleText(),
              QStringLiteral("Read the notes on our site before you start; they say what changed."));
    ASSERT_EQ(Rich->linkNumbers(), QList<int>{1});
    EXPECT_EQ(Rich->linkTarget(1), QStringLiteral("https://example.org/notes"));
    EXPECT_TRUE(Rich->openExternalLinks());
    EXPECT_TRUE(Rich->wordWrap());
    EXPECT_EQ(Rich->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Qt::TextBrowserInteraction: selecting and keyboard links, the mouse
    // on links.
    EXPECT_TRUE(Rich->selectable());
    EXPECT_TRUE(Rich->keyboardLinks());
    EXPECT_TRUE(Rich->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    // Wrapped at the width the layout gives it, as high as its text there.
    EXPECT_GT(Rich->height(), Rich->heightForWidth(100000));
    EXPECT_GE(Rich->height(), Rich->heightForWidth(Rich->width()));

    const TKxLabel* Markdown = Label(F, "markdown");
    ASSERT_NE(Markdown, nullptr);
    EXPECT_EQ(Markdown->textFormat(), Qt::MarkdownText);
    EXPECT_EQ(Markdown->visibleText(), QStringLiteral("Some bold words and a link"));
    EXPECT_EQ(Markdown->linkTarget(1), QStringLiteral("https://example.org/md"));

    const TKxLabel* Plain = Label(F, "plain");
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Plain->textFormat(), Qt::PlainText);
    EXPECT_EQ(Plain->visibleText(), QStringLiteral("1 < 2 && <b>3</b>"));
    EXPECT_TRUE(Plain->linkNumbers().isEmpty());

    const QImage Picture = F.Widget->grab().toImage();
    if (First.isNull())
      First = Picture;
    else
      EXPECT_TRUE(Picture == First) << "draws other pixels than the loaded form";
  }
}

}  // namespace
