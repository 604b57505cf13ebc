// Radio-style check box: a click only switches on, OnClick whenever it becomes checked.
#include "RCheckBox.h"
#include "ControlsTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace ControlsTest;

class RCheckBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs the shared locale setup once, before any test function, so that every test sees the
    // same locale.
    void initTestCase() { SetUpLocale(); }

    // Only the TabFocus bit of the focus policy is tested, so StrongFocus, which includes it,
    // passes as well.
    void Defaults()
    {
        TRCheckBox box;
        QCOMPARE(box.size(), QSize(97, 17));
        QCOMPARE(box.State(), Qt::Unchecked);
        QCOMPARE(box.Alignment(), Qt::AlignRight);
        QVERIFY(box.focusPolicy() & Qt::TabFocus);
    }

    // start is a Qt::CheckState stored as an int. clicks is the number of OnClick signals
    // expected. Every row must end Checked. Only the rows that start away from Checked expect one
    // OnClick: a click on a checked box neither unchecks it nor raises OnClick again. The grayed
    // row shows that PartiallyChecked also goes straight to Checked on a click.
    void Clicks_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("bySpace");
        QTest::addColumn<int>("clicks");
        QTest::newRow("unchecked, mouse") << int(Qt::Unchecked) << false << 1;
        QTest::newRow("unchecked, space") << int(Qt::Unchecked) << true << 1;
        QTest::newRow("grayed, mouse") << int(Qt::PartiallyChecked) << false << 1;
        QTest::newRow("checked, mouse") << int(Qt::Checked) << false << 0;
        QTest::newRow("checked, space") << int(Qt::Checked) << true << 0;
    }

    void Clicks()
    {
        QFETCH(int, start);
        QFETCH(bool, bySpace);
        QFETCH(int, clicks);
        // Tests that send real input put the box into a THost, while ProgramState, which only
        // calls setters, uses a plain local box.
        THost host;
        auto* box = new TRCheckBox;
        box->setText("Entwurf drucken");
        QVERIFY(host.Hold(box));
        box->SetState(Qt::CheckState(start));
        // The spy is made after SetState, so the OnClick that the set-up itself may raise
        // (Unchecked to Checked) is not counted.
        QSignalSpy spy(box, &TCustomRCheckBox::OnClick);
        if (bySpace) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            // The click lands 8 pixels from the left edge, half-way down. With the default
            // AlignRight the caption lies to the right, so this point is on the box rather than on
            // the text.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        QCOMPARE(box->State(), Qt::Checked);
        QCOMPARE(spy.count(), clicks);
    }

    // A state set from code follows the click rule. Only a move into Checked from another state
    // raises OnClick. Setting Checked again, unchecking or graying raise nothing. Unlike a click,
    // code may uncheck or gray the box.
    void ProgramState_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("clicks");
        QTest::newRow("check") << int(Qt::Unchecked) << int(Qt::Checked) << 1;
        QTest::newRow("check again") << int(Qt::Checked) << int(Qt::Checked) << 0;
        QTest::newRow("uncheck") << int(Qt::Checked) << int(Qt::Unchecked) << 0;
        QTest::newRow("gray") << int(Qt::Unchecked) << int(Qt::PartiallyChecked) << 0;
    }

    void ProgramState()
    {
        QFETCH(int, start);
        QFETCH(int, state);
        QFETCH(int, clicks);
        TRCheckBox box;
        box.SetState(Qt::CheckState(start));
        QSignalSpy spy(&box, &TCustomRCheckBox::OnClick);
        box.SetState(Qt::CheckState(state));
        QCOMPARE(int(box.State()), state);
        // Checked() is true for Qt::Checked only, so a grayed box reads as not checked.
        QCOMPARE(box.Checked(), state == Qt::Checked);
        QCOMPARE(spy.count(), clicks);
    }

    // The two OnClick handlers make the boxes a radio pair: each handler unchecks the other box.
    // Because SetChecked(false) raises no OnClick, the handlers do not call each other in a loop.
    // SetChecked(true) from code raises OnClick like a click, so draftClicks is already 1 before
    // any input.
    void RadioPair()
    {
        THost host;
        auto* draft = new TRCheckBox;
        auto* final = new TRCheckBox;
        draft->setText("Entwurf drucken");
        final->setText("Endfassung drucken");
        QVERIFY(host.Hold(draft));
        QVERIFY(host.Hold(final));
        int draftClicks = 0, finalClicks = 0;
        connect(draft, &TCustomRCheckBox::OnClick, [&] {
            ++draftClicks;
            final->SetChecked(false);
        });
        connect(final, &TCustomRCheckBox::OnClick, [&] {
            ++finalClicks;
            draft->SetChecked(false);
        });
        draft->SetChecked(true);
        QCOMPARE(draftClicks, 1);
        const QPoint boxPoint(8, final->height() / 2);
        QTest::mouseClick(final, Qt::LeftButton, {}, boxPoint);
        QVERIFY(final->Checked());
        QVERIFY(!draft->Checked());
        // A second click on the already checked final changes nothing and raises no OnClick, so
        // finalClicks stays 1.
        QTest::mouseClick(final, Qt::LeftButton, {}, boxPoint);
        QVERIFY(final->Checked());
        QVERIFY(!draft->Checked());
        QCOMPARE(finalClicks, 1);
        QTest::mouseClick(draft, Qt::LeftButton, {}, boxPoint);
        QVERIFY(draft->Checked());
        QVERIFY(!final->Checked());
        QCOMPARE(draftClicks, 2);
    }

    // The & in the caption makes E the mnemonic. Alt+E sent to the host, while the host's other
    // widget has the focus, must move the focus to the box, check it and raise OnClick once.
    void Accelerator()
    {
        THost host;
        auto* box = new TRCheckBox;
        box->setText("&Endfassung drucken");
        QVERIFY(host.Hold(box));
        host.Other()->setFocus();
        QSignalSpy spy(box, &TCustomRCheckBox::OnClick);
        QTest::keyClick(&host, Qt::Key_E, Qt::AltModifier);
        QVERIFY(box->hasFocus());
        QVERIFY(box->Checked());
        QCOMPARE(spy.count(), 1);
        QVERIFY(host.Other()->text().isEmpty()); // the key was consumed
    }

    // SetAlignment works through the layout direction: AlignLeft puts the caption on the left by
    // switching to RightToLeft, and AlignRight switches back to LeftToRight.
    void AlignmentLeftPutsCaptionLeft()
    {
        TRCheckBox box;
        box.SetAlignment(Qt::AlignLeft);
        QCOMPARE(box.layoutDirection(), Qt::RightToLeft);
        box.SetAlignment(Qt::AlignRight);
        QCOMPARE(box.layoutDirection(), Qt::LeftToRight);
    }
};

QTEST_MAIN(RCheckBoxTest)
#include "RCheckBoxTest.moc"
