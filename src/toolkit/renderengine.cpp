/*
 * Measures a text for layout: the inline markup is stripped, the font's metrics are taken, and the
 * result is either a bounding box over several lines or a one-line width and height. A call from
 * another thread is run on the UI thread and its result returned.
 */
#include "toolkit/renderengine.h"

#include <QFontMetrics>

#include "toolkit/textmarkup.h"
#include "toolkit/uifonts.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

SIZE CRenderEngine::GetTextSize(CPaintManagerUI* pManager, const std::string& text, int iFont,
                                UINT uStyle) {
    if (!IsUiThread()) {
        return CallOnUiThread([&] { return GetTextSize(pManager, text, iFont, uStyle); });
    }
    QFontMetrics fm(UiFont(pManager, iFont));
    QString plain = ui_util::Q(StripTextMarkup(text));
    // The 100000 by 100000 box is given no flags, so Qt breaks lines only at the text's own
    // newlines. For example, "ab\ncd" measures two lines high.
    if ((uStyle & DT_WORDBREAK) && !(uStyle & DT_SINGLELINE)) {
        QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, plain);
        return SIZE{r.width(), r.height()};
    }
    // A single line is measured with each newline counted as a space.
    plain.replace('\n', ' ');
    return SIZE{fm.horizontalAdvance(plain), fm.height()};
}

}  // namespace ts
