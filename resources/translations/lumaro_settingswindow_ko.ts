<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro Settings</source>
        <translation>Lumaro 설정</translation>
    </message>
    <message>
        <source>Start Here</source>
        <translation>시작하기</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>Cursor &amp; Apps</source>
        <translation>커서 및 앱</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>창</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Quick Tour</source>
        <translation>빠른 둘러보기</translation>
    </message>
    <message>
        <source>What Lumaro Can Do</source>
        <translation>Lumaro로 할 수 있는 일</translation>
    </message>
    <message>
        <source>Move Cursor</source>
        <translation>커서 이동</translation>
    </message>
    <message>
        <source>Jump directly to a numbered or neighboring screen.</source>
        <translation>번호를 지정한 화면이나 인접한 화면으로 바로 이동합니다.</translation>
    </message>
    <message>
        <source>Show Screens</source>
        <translation>화면 표시</translation>
    </message>
    <message>
        <source>Display screen numbers on every connected monitor.</source>
        <translation>연결된 모든 모니터에 화면 번호를 표시합니다.</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>커서 찾기</translation>
    </message>
    <message>
        <source>Reveal the cursor with a short locator animation.</source>
        <translation>짧은 위치 표시 애니메이션으로 커서를 보여 줍니다.</translation>
    </message>
    <message>
        <source>Find an App</source>
        <translation>앱 찾기</translation>
    </message>
    <message>
        <source>Activate an app or cycle through matching app windows by initial.</source>
        <translation>첫 글자로 앱을 활성화하거나 일치하는 앱 창을 차례로 전환합니다.</translation>
    </message>
    <message>
        <source>Move a Window</source>
        <translation>창 이동</translation>
    </message>
    <message>
        <source>Move the active window to another screen and keep the cursor on its focused control.</source>
        <translation>활성 창을 다른 화면으로 옮기고 커서를 포커스된 컨트롤 위에 유지합니다.</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>구성</translation>
    </message>
    <message>
        <source>Set Up</source>
        <translation>설정하기</translation>
    </message>
    <message>
        <source>Jump to a Screen</source>
        <translation>화면으로 이동</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The cursor lands there and pulses.</source>
        <translation>화면 번호나 방향을 선택하세요. 커서가 그곳으로 이동해 깜박입니다.</translation>
    </message>
    <message>
        <source>Press an app&apos;s first letter. Repeat it or use Up and Down to cycle.</source>
        <translation>앱 이름의 첫 글자를 누르세요. 다시 누르거나 위/아래 키로 전환합니다.</translation>
    </message>
    <message>
        <source>Move the Active Window</source>
        <translation>활성 창 이동</translation>
    </message>
    <message>
        <source>Choose a screen number or direction. The active window and focus move together.</source>
        <translation>화면 번호나 방향을 선택하세요. 활성 창과 포커스가 함께 이동합니다.</translation>
    </message>
    <message>
        <source>Arrange and Continue</source>
        <translation>정렬하고 계속하기</translation>
    </message>
    <message>
        <source>Tile or maximize the window. Lumaro returns focus to the active window.</source>
        <translation>창을 타일로 배치하거나 최대화하세요. Lumaro가 활성 창으로 포커스를 되돌립니다.</translation>
    </message>
    <message>
        <source>Shortcut %@</source>
        <translation>단축키 %@</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>이전 단계</translation>
    </message>
    <message>
        <source>Pause Tour</source>
        <translation>둘러보기 일시 정지</translation>
    </message>
    <message>
        <source>Play Tour</source>
        <translation>둘러보기 재생</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>다음 단계</translation>
    </message>
    <message>
        <source>%lld of %lld</source>
        <translation>%lld / %lld</translation>
    </message>
    <message>
        <source>Screen 1</source>
        <translation>화면 1</translation>
    </message>
    <message>
        <source>Screen 2</source>
        <translation>화면 2</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
</context>
</TS>
