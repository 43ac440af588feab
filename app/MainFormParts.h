#pragma once

#include "app/Records.h"
#include "toolkit/Image.h"
#include "toolkit/MenuItem.h"
#include "toolkit/SpeedButton.h"
#include "toolkit/Timer.h"
#include "toolkit/Widgets.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

class Clock;

// The main window's components, in the window's order, each made where it is
// declared. TMainForm holds them as a private base, so that its handlers name
// them as their own and parts() hands them out whole, read-only: there is no
// list of them to keep but this one.
struct MainFormParts {
    // The texts are the window's own (translation context TMainForm).
    Q_DECLARE_TR_FUNCTIONS(TMainForm)

public:
    MainFormParts(QMainWindow& window, Clock& clock) : window_(window), clock_(clock) { }
    MainFormParts(const MainFormParts&) = delete;
    MainFormParts& operator=(const MainFormParts&) = delete;

private:
    // What the components are made on; declared first, so that it is there for them.
    QMainWindow& window_;
    Clock& clock_;

public:
    // The client area holds every control; it is declared first so that its
    // children, destroyed in reverse order, are gone before it is, and none is
    // deleted twice.
    QWidget Client;
    QMenuBar& MainMenu{*window_.menuBar()};
    QMenu PointMenu, LevelMenu;
    QActionGroup PointGroup{&window_}, LevelGroup{&window_};
    MenuItem MM_Point{MainMenu, tr("鍛錬箇所(&S)"), &PointMenu};
    MenuItem SM_P1{PointMenu, tr("&1.左脳(計算力)"), 1, &PointGroup};
    MenuItem SM_P2{PointMenu, tr("&2.海馬(記憶力)"), 2, &PointGroup};
    MenuItem MM_Level{MainMenu, tr("鍛錬レベル(&L)"), &LevelMenu};
    MenuItem SM_L1{LevelMenu, tr("&1.老化脳細胞"), 1, &LevelGroup};
    MenuItem SM_L2{LevelMenu, tr("&2.少し減退脳細胞"), 2, &LevelGroup};
    MenuItem SM_L3{LevelMenu, tr("&3..活き活き脳細胞"), 3, &LevelGroup};
    MenuItem MM_Records{MainMenu, tr("記録(&R)")};
    QMenu ViewMenu;
    QActionGroup SizeGroup{&window_};
    MenuItem MM_View{MainMenu, tr("表示(&V)"), &ViewMenu};
    MenuItem SM_Size100{ViewMenu, QStringLiteral("100%(&1)"), 100, &SizeGroup};
    MenuItem SM_Size150{ViewMenu, QStringLiteral("150%(&2)"), 150, &SizeGroup};
    MenuItem SM_Size200{ViewMenu, QStringLiteral("200%(&3)"), 200, &SizeGroup};
    MenuItem SM_Size300{ViewMenu, QStringLiteral("300%(&4)"), 300, &SizeGroup};
    MenuItem SM_FullScreen{ViewMenu, tr("全画面(&F)"), 0};
    MenuItem MM_About{MainMenu, tr("バージョン情報...(&A)")};
    MenuItem MM_Exit{MainMenu, tr("終了(&X)")};
    Bevel Bevel1{&Client, Bevel::Shape::TopLine};
    Image ImgMain{&Client};
    SpeedButton SBtn1{&Client}, SBtn2{&Client}, SBtn3{&Client}, SBtn4{&Client}, SBtn5{&Client};
    SpeedButton SBtn6{&Client}, SBtn7{&Client}, SBtn8{&Client}, SBtn9{&Client}, SBtn0{&Client};
    SpeedButton SBtnCan{&Client}, SBtnEnt{&Client};
    Panel PnlLevel{&Client};
    Label Lbl1{&PnlLevel}, LblLevel{&PnlLevel};
    SpeedButton SBtnBgn{&Client};
    Timer Timer1{clock_};
    Bevel BvlAns{&Client, Bevel::Shape::Box};
    Image ImgAns{&Client};
    Image ImgAnsNum{&Client}, ImgMondaiNum{&Client}, ImgPlMi{&Client}, ImgCounter{&Client};
    Timer TimerMondai{clock_}, TimerFlash{clock_};
    Image ImgNanmon{&Client}, ImgSnum{&Client};
    Timer TimerAnki{clock_}, TimerAns{clock_};
    // The kept results: the module is loaded when the first game starts (main.cpp).
    Records KeptRecords;
};
