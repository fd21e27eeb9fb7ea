<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro Settings</source>
        <translation>Lumaro 設定</translation>
    </message>
    <message>
        <source>Start Here</source>
        <translation>從這裡開始</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>Cursor &amp; Apps</source>
        <translation>游標與應用程式</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Quick Tour</source>
        <translation>快速導覽</translation>
    </message>
    <message>
        <source>What Lumaro Can Do</source>
        <translation>Lumaro 能做什麼</translation>
    </message>
    <message>
        <source>Move Cursor</source>
        <translation>移動游標</translation>
    </message>
    <message>
        <source>Jump directly to a numbered or neighboring screen.</source>
        <translation>直接跳到指定編號或相鄰的螢幕。</translation>
    </message>
    <message>
        <source>Show Screens</source>
        <translation>顯示螢幕</translation>
    </message>
    <message>
        <source>Display screen numbers on every connected monitor.</source>
        <translation>在每台已連接的顯示器上顯示螢幕編號。</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>尋找游標</translation>
    </message>
    <message>
        <source>Reveal the cursor with a short locator animation.</source>
        <translation>以簡短的定位動畫顯示游標位置。</translation>
    </message>
    <message>
        <source>Find an App</source>
        <translation>尋找應用程式</translation>
    </message>
    <message>
        <source>Activate an app or cycle through matching app windows by initial.</source>
        <translation>依首字母啟用應用程式，或在符合的應用程式視窗間循環切換。</translation>
    </message>
    <message>
        <source>Move a Window</source>
        <translation>移動視窗</translation>
    </message>
    <message>
        <source>Move the active window to another screen and keep the cursor on its focused control.</source>
        <translation>將使用中視窗移到另一個螢幕，並讓游標停在其焦點控制項上。</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Set Up</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Jump to a Screen</source>
        <translation>跳到螢幕</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The cursor lands there and pulses.</source>
        <translation>選擇螢幕編號或方向。游標會落在那裡並閃動提示。</translation>
    </message>
    <message>
        <source>Press an app&apos;s first letter. Repeat it or use Up and Down to cycle.</source>
        <translation>按下應用程式名稱的首字母。重複按下或用上下方向鍵循環切換。</translation>
    </message>
    <message>
        <source>Move the Active Window</source>
        <translation>移動使用中視窗</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The active window and focus move together.</source>
        <translation>選擇螢幕編號或方向。使用中視窗與焦點會一起移動。</translation>
    </message>
    <message>
        <source>Arrange and Continue</source>
        <translation>排列並繼續</translation>
    </message>
    <message>
        <source>Tile or maximize the window. Lumaro returns focus to the active window.</source>
        <translation>並排或放到最大視窗。Lumaro 會把焦點還給使用中視窗。</translation>
    </message>
    <message>
        <source>Shortcut %@</source>
        <translation>快速鍵 %@</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Pause Tour</source>
        <translation>暫停導覽</translation>
    </message>
    <message>
        <source>Play Tour</source>
        <translation>播放導覽</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld / %lld</translation>
    </message>
    <message>
        <source>Screen 1</source>
        <translation>螢幕 1</translation>
    </message>
    <message>
        <source>Screen 2</source>
        <translation>螢幕 2</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
</context>
</TS>
