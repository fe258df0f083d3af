@REM Tesuri 面取付マルチライン（連続指示・最大99点・端を閉じる）
@echo off
REM #jww
REM #cd
REM #zw
REM #h0
REM #99# 基準線の点を順に指示してください（閉じる形は最後に始点を指示）
REM #e
"%~dp0tesuri.exe" 2 ends
