<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro Settings</source>
        <translation>Lumaro 设置</translation>
    </message>
    <message>
        <source>Start Here</source>
        <translation>从这里开始</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Cursor &amp; Apps</source>
        <translation>光标与应用</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Quick Tour</source>
        <translation>快速导览</translation>
    </message>
    <message>
        <source>What Lumaro Can Do</source>
        <translation>Lumaro 能做什么</translation>
    </message>
    <message>
        <source>Move Cursor</source>
        <translation>移动光标</translation>
    </message>
    <message>
        <source>Jump directly to a numbered or neighboring screen.</source>
        <translation>直接跳到指定编号或相邻的屏幕。</translation>
    </message>
    <message>
        <source>Show Screens</source>
        <translation>显示屏幕</translation>
    </message>
    <message>
        <source>Display screen numbers on every connected monitor.</source>
        <translation>在每台已连接的显示器上显示屏幕编号。</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>查找光标</translation>
    </message>
    <message>
        <source>Reveal the cursor with a short locator animation.</source>
        <translation>用简短的定位动画显示光标位置。</translation>
    </message>
    <message>
        <source>Find an App</source>
        <translation>查找应用</translation>
    </message>
    <message>
        <source>Activate an app or cycle through matching app windows by initial.</source>
        <translation>按首字母激活应用，或在匹配的应用窗口间循环切换。</translation>
    </message>
    <message>
        <source>Move a Window</source>
        <translation>移动窗口</translation>
    </message>
    <message>
        <source>Move the active window to another screen and keep the cursor on its focused control.</source>
        <translation>将活动窗口移到另一块屏幕，并让光标留在其获得焦点的控件上。</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Set Up</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Jump to a Screen</source>
        <translation>跳到屏幕</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The cursor lands there and pulses.</source>
        <translation>选择屏幕编号或方向。光标会落在那里并闪动提示。</translation>
    </message>
    <message>
        <source>Press an app&apos;s first letter. Repeat it or use Up and Down to cycle.</source>
        <translation>按下应用名称的首字母。重复按下或用上下方向键循环切换。</translation>
    </message>
    <message>
        <source>Move the Active Window</source>
        <translation>移动活动窗口</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The active window and focus move together.</source>
        <translation>选择屏幕编号或方向。活动窗口与焦点会一起移动。</translation>
    </message>
    <message>
        <source>Arrange and Continue</source>
        <translation>排列并继续</translation>
    </message>
    <message>
        <source>Tile or maximize the window. Lumaro returns focus to the active window.</source>
        <translation>平铺或最大化窗口。Lumaro 会把焦点还给活动窗口。</translation>
    </message>
    <message>
        <source>Shortcut %@</source>
        <translation>快捷键 %@</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Pause Tour</source>
        <translation>暂停导览</translation>
    </message>
    <message>
        <source>Play Tour</source>
        <translation>播放导览</translation>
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
        <translation>屏幕 1</translation>
    </message>
    <message>
        <source>Screen 2</source>
        <translation>屏幕 2</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
</context>
</TS>
