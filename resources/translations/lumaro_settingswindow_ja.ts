<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro Settings</source>
        <translation>Lumaro の設定</translation>
    </message>
    <message>
        <source>Start Here</source>
        <translation>はじめに</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>Cursor &amp; Apps</source>
        <translation>カーソルとアプリ</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Quick Tour</source>
        <translation>クイックツアー</translation>
    </message>
    <message>
        <source>What Lumaro Can Do</source>
        <translation>Lumaro でできること</translation>
    </message>
    <message>
        <source>Move Cursor</source>
        <translation>カーソルを移動</translation>
    </message>
    <message>
        <source>Jump directly to a numbered or neighboring screen.</source>
        <translation>番号を指定した画面や隣の画面へ直接ジャンプします。</translation>
    </message>
    <message>
        <source>Show Screens</source>
        <translation>画面を表示</translation>
    </message>
    <message>
        <source>Display screen numbers on every connected monitor.</source>
        <translation>接続中のすべてのモニタに画面番号を表示します。</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>カーソルを探す</translation>
    </message>
    <message>
        <source>Reveal the cursor with a short locator animation.</source>
        <translation>短いアニメーションでカーソルの位置を示します。</translation>
    </message>
    <message>
        <source>Find an App</source>
        <translation>アプリを探す</translation>
    </message>
    <message>
        <source>Activate an app or cycle through matching app windows by initial.</source>
        <translation>頭文字でアプリをアクティブにしたり、一致するアプリのウインドウを順に切り替えたりします。</translation>
    </message>
    <message>
        <source>Move a Window</source>
        <translation>ウインドウを移動</translation>
    </message>
    <message>
        <source>Move the active window to another screen and keep the cursor on its focused control.</source>
        <translation>アクティブなウインドウを別の画面へ移動し、カーソルをフォーカスのあるコントロール上に保ちます。</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Set Up</source>
        <translation>セットアップ</translation>
    </message>
    <message>
        <source>Jump to a Screen</source>
        <translation>画面へジャンプ</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The cursor lands there and pulses.</source>
        <translation>画面番号か方向を選ぶと、カーソルがそこへ移動して波紋で示されます。</translation>
    </message>
    <message>
        <source>Press an app&apos;s first letter. Repeat it or use Up and Down to cycle.</source>
        <translation>アプリ名の頭文字を押します。繰り返し押すか上下キーで切り替えます。</translation>
    </message>
    <message>
        <source>Move the Active Window</source>
        <translation>アクティブなウインドウを移動</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The active window and focus move together.</source>
        <translation>画面番号か方向を選ぶと、アクティブなウインドウとフォーカスが一緒に移動します。</translation>
    </message>
    <message>
        <source>Arrange and Continue</source>
        <translation>整えて作業を続ける</translation>
    </message>
    <message>
        <source>Tile or maximize the window. Lumaro returns focus to the active window.</source>
        <translation>ウインドウを並べるか最大化します。Lumaro がフォーカスをアクティブなウインドウに戻します。</translation>
    </message>
    <message>
        <source>Shortcut %@</source>
        <translation>ショートカット %@</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>前のステップ</translation>
    </message>
    <message>
        <source>Pause Tour</source>
        <translation>ツアーを一時停止</translation>
    </message>
    <message>
        <source>Play Tour</source>
        <translation>ツアーを再生</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>次のステップ</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld / %lld</translation>
    </message>
    <message>
        <source>Screen 1</source>
        <translation>画面 1</translation>
    </message>
    <message>
        <source>Screen 2</source>
        <translation>画面 2</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
</context>
</TS>
