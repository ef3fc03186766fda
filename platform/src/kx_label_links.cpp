// SPDX-License-Identifier: MIT
// The label widget's link targets: given by the caller (setLinkTarget, a
// resolver) or by the caption (an href of HTML and Markdown), carried by
// QLabel's linkActivated and linkHovered, opened by openExternalLinks and
// shown in tool tips.
#include <QDesktopServices>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QUrl>

#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {

using detail::ToQString;

// An entry from setLinkTarget wins even when it is empty; the resolver's answer counts only when
// not empty, else the caption's own target is returned.
QString TKxLabel::linkTarget(int LinkIndex) const {
  if (const auto It = d->LinkTargets.find(LinkIndex); It != d->LinkTargets.end()) return It->second;
  if (d->Resolver && LinkIndex > 0) {
    const QString Resolved = d->Resolver(LinkIndex, linkText(LinkIndex));
    if (!Resolved.isEmpty()) return Resolved;
  }
  return ToQString(d->Eng->LinkTarget(LinkIndex));
}

// A null string removes the entry, so the resolver and the caption decide again; an empty but
// non-null one is stored and hides both.
void TKxLabel::setLinkTarget(int LinkIndex, const QString& Target) {
  if (Target.isNull())
    d->LinkTargets.erase(LinkIndex);
  else
    d->LinkTargets[LinkIndex] = Target;
}

void TKxLabel::setLinkTargetResolver(LinkTargetResolver Resolver) { d->Resolver = std::move(Resolver); }

bool TKxLabel::openExternalLinks() const { return d->OpenExternalLinks; }

void TKxLabel::setOpenExternalLinks(bool Open) {
  if (Open == d->OpenExternalLinks) return;
  d->OpenExternalLinks = Open;
  emit openExternalLinksChanged(Open);
}

bool TKxLabel::linkToolTips() const { return d->LinkToolTips; }

void TKxLabel::setLinkToolTips(bool Show) {
  if (Show == d->LinkToolTips) return;
  d->LinkToolTips = Show;
  emit linkToolTipsChanged(Show);
}

void TKxLabelPrivate::LinkActivated(int LinkIndex, const QString& LinkText) {
  const QPointer<TKxLabel> Self(&Q);
  emit Q.linkClicked(LinkIndex, LinkText);
  // A slot of linkClicked may delete the label, after which neither Q nor the members may be
  // touched.
  if (!Self) return;
  // Looked up after linkClicked, so a target set in its slot already counts for this click.
  const QString Target = Q.linkTarget(LinkIndex);
  if (OpenExternalLinks && !Target.isEmpty()) {
    QDesktopServices::openUrl(QUrl(Target));
    return;
  }
  emit Q.linkActivated(Target.isEmpty() ? LinkText : Target);
}

bool TKxLabelPrivate::LinkToolTip(const QPoint& Position, const QPoint& Global) {
  if (!LinkToolTips) return false;
  // Link boxes are relative to the text box, so the origin is taken off here and added again for
  // the tip's area.
  const QPoint At = Position - TextOrigin();
  for (const std::int32_t N : Eng->LinkNumbers()) {
    for (const kx::TRect& R : Eng->LinkBoxes(N)) {
      // Right and Bottom are exclusive: a box from 10 to 20 takes x = 10 to 19.
      if (At.x() < R.Left || At.x() >= R.Right || At.y() < R.Top || At.y() >= R.Bottom) continue;
      const QString Target = Q.linkTarget(N);
      if (Target.isEmpty()) return false;
      // The tip goes away once the mouse leaves this one box; QRect's corner points are inclusive,
      // hence the - 1.
      QToolTip::showText(Global, Target, &Q,
                         QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1)).translated(TextOrigin()));
      return true;
    }
  }
  return false;
}

}  // namespace kxqt
